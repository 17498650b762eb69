// The main loop: one game after another, for ever.
#include "game/core/message_line.h"
#include "game/core/piece.h"
#include "game/flow/game_flow.h"

namespace gourd {

void runGame(Game& game) {
  Console& con = game.console;
  con.setScreenMode(9);
  for (;;) {
    game.state.skipTurns = 0;
    showTitle(game);
    createBean(game);
    drawBattleScreen(game);
    // No colour is set: the spleen's light magenta is still in force.
    drawPiece(game, {kMessageRow, kMessageColumn, "Press Any Key To Continue"});
    playTurns(game);
  }
}

}  // namespace gourd
