// Harry's attack after a lost throw: a roll, a low blip, the roll's message,
// then its hit points; the top roll unleashes the evil power first.
#include "core/cp437.h"
#include "game/core/die.h"
#include "game/duel/duel.h"
#include "game/duel/roll_outcomes.h"

namespace gourd {

namespace {

// Harry's outcomes come in pairs of rolls, the rare 0 and the top 9 apart.
constexpr std::array<RollOutcome, 6> kHarryOutcomes = {{
    {0, "CRITICAL MISS! Harry smacks himself for 2 damage. Dumbass!"_cp, 0, -2},
    {2, "MISS! Harry kills a small woodland creature instead."_cp},
    {4, "HIT! Harry cracks your nads for 1 damage. NOT YOUR NADS!"_cp, -1, 0},
    {6, "HIT! Harry slams your ass for 2 damage.  Yee-HAW!"_cp, -2, 0},
    {8, "HIT! Harry eats you raw for 4 damage. SWEEEEET!"_cp, -4, 0},
    {9, "E-V-I-L---S-U-P-E-R-P-O-W-A-!-!-!"_cp, -3, 0, evilPowerAnimation},
}};

}  // namespace

void harryAttacks(Game& game) {
  rollDie(game);
  blipLow(game);
  playOutcome(game, outcomeOfRoll(kHarryOutcomes, game.state.roll));
}

}  // namespace gourd
