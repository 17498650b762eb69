// The main loop: one game after another, for ever.
#include "core/cp437.h"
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
    con.moveCursor(18, 3);
    con.printLine("Press Any Key To Continue");
    playTurns(game);
  }
}

}  // namespace gourd
