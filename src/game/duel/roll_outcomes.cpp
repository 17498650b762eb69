// Playing one entry of an outcome table.
#include "game/duel/roll_outcomes.h"

#include "game/duel/duel.h"

namespace gourd {

void playOutcome(Game& game, const RollOutcome& outcome) {
  sayCentred(game, outcome.message);
  if (outcome.special) {
    game.console.waitKey();
    outcome.special(game);
  }
  addHitPoints(game.state.beanHitPoints, outcome.beanChange);
  addHitPoints(game.state.harryHitPoints, outcome.harryChange);
}

}  // namespace gourd
