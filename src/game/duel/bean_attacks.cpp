// The bean's attack after a won throw: a roll, a high blip, the roll's
// message, then its hit points or the bean's superpower.
#include "core/cp437.h"
#include "game/core/die.h"
#include "game/duel/duel.h"
#include "game/duel/roll_outcomes.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

constexpr std::string_view kSuperpower = "S-U-P-E-R-P-O-W-A-!-!-!"_cp;

// One entry per roll; the superpower applies its own damage.
constexpr std::array<RollOutcome, 10> kBeanOutcomes = {{
    {0, "CRITICAL MISS! You hit yourself for 2 damage. Clumsy Bastard!"_cp, -2, 0},
    {1, "MISS!  You devastate a passing nun!"_cp},
    {2, "MISS!  You nearly kill a rabid duck!"_cp},
    {3, "HIT! You crack that spleen for 3 damage. Right On!"_cp, 0, -3},
    {4, "HIT! You smash Harry for 3 damage. Damn, you bad!"_cp, 0, -3},
    {5, kSuperpower, 0, 0, useSuperpower},
    {6, "HIT! You slap Harry like a bitch for 1 damage."_cp, 0, -1},
    {7, "HIT! You whap Harry in the face for 2 damage.  IN THE FACE!"_cp, 0, -2},
    {8, "HIT! You get medieval on Harry's ass for 2 damage."_cp, 0, -2},
    {9, kSuperpower, 0, 0, useSuperpower},
}};

}  // namespace

void beanAttacks(Game& game) {
  rollDie(game);
  blipHigh(game);
  playOutcome(game, outcomeOfRoll(kBeanOutcomes, game.state.roll));
}

}  // namespace gourd
