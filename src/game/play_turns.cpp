// The turn loop.
#include "game/game_flow.h"

namespace gourd {

void playTurns(Game& game) {
  if (game.state.skipTurns == 1) return;
  game.state.skipTurns = 0;
}

}  // namespace gourd
