// The tie interlude: a roll, a low blip and one of three comic messages.
#include "core/cp437.h"
#include "game/core/die.h"
#include "game/duel/duel.h"
#include "game/duel/roll_outcomes.h"

namespace gourd {

namespace {

constexpr std::array<RollOutcome, 3> kTieOutcomes = {{
    {.lastRoll = 2, .message = "You & Harry peruse his extensive porn collection."_cp},
    {.lastRoll = 5, .message = "Bathroom break!"_cp},
    {.lastRoll = 9, .message = "You & Harry take a minute to 'freshen up'."_cp},
}};

}  // namespace

void tieInterlude(Game& game) {
  rollDie(game);
  blipLow(game);
  playOutcome(game, outcomeOfRoll(kTieOutcomes, game.state.roll));
}

}  // namespace gourd
