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
    {.lastRoll = 0, .message = "CRITICAL MISS! Harry smacks himself for 2 damage. Dumbass!"_cp, .harryChange = -2},
    {.lastRoll = 2, .message = "MISS! Harry kills a small woodland creature instead."_cp},
    {.lastRoll = 4, .message = "HIT! Harry cracks your nads for 1 damage. NOT YOUR NADS!"_cp, .beanChange = -1},
    {.lastRoll = 6, .message = "HIT! Harry slams your ass for 2 damage.  Yee-HAW!"_cp, .beanChange = -2},
    {.lastRoll = 8, .message = "HIT! Harry eats you raw for 4 damage. SWEEEEET!"_cp, .beanChange = -4},
    {.lastRoll = 9, .message = "E-V-I-L---S-U-P-E-R-P-O-W-A-!-!-!"_cp, .beanChange = -3, .special = evilPowerAnimation},
}};

}  // namespace

void harryAttacks(Game& game) {
  rollDie(game);
  blipLow(game);
  playOutcome(game, outcomeOfRoll(kHarryOutcomes, game.state.roll));
}

}  // namespace gourd
