// The tie interlude: a roll, a low blip and one of three comic messages.
#include "core/cp437.h"
#include "game/core/die.h"
#include "game/duel/duel.h"
#include "game/duel/roll_outcomes.h"

namespace gourd {

namespace {

constexpr std::array<RollOutcome, 3> kTieOutcomes = {{
    {2, "You & Harry peruse his extensive porn collection."_cp},
    {5, "Bathroom break!"_cp},
    {9, "You & Harry take a minute to 'freshen up'."_cp},
}};

}  // namespace

void tieInterlude(Game& game) {
  rollDie(game);
  blipLow(game);
  playOutcome(game, outcomeOfRoll(kTieOutcomes, game.state.roll));
}

}  // namespace gourd
