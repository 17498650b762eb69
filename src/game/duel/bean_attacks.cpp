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
    {.lastRoll = 0, .message = "CRITICAL MISS! You hit yourself for 2 damage. Clumsy Bastard!"_cp, .beanChange = -2},
    {.lastRoll = 1, .message = "MISS!  You devastate a passing nun!"_cp},
    {.lastRoll = 2, .message = "MISS!  You nearly kill a rabid duck!"_cp},
    {.lastRoll = 3, .message = "HIT! You crack that spleen for 3 damage. Right On!"_cp, .harryChange = -3},
    {.lastRoll = 4, .message = "HIT! You smash Harry for 3 damage. Damn, you bad!"_cp, .harryChange = -3},
    {.lastRoll = 5, .message = kSuperpower, .special = useSuperpower},
    {.lastRoll = 6, .message = "HIT! You slap Harry like a bitch for 1 damage."_cp, .harryChange = -1},
    {.lastRoll = 7, .message = "HIT! You whap Harry in the face for 2 damage.  IN THE FACE!"_cp, .harryChange = -2},
    {.lastRoll = 8, .message = "HIT! You get medieval on Harry's ass for 2 damage."_cp, .harryChange = -2},
    {.lastRoll = 9, .message = kSuperpower, .special = useSuperpower},
}};

}  // namespace

void beanAttacks(Game& game) {
  rollDie(game);
  blipHigh(game);
  playOutcome(game, outcomeOfRoll(kBeanOutcomes, game.state.roll));
}

}  // namespace gourd
