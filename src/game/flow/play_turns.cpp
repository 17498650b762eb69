// The turn loop: throw after throw, the winner's attack or the tie
// interlude, until a fighter falls; Harry is tested first.
#include <array>
#include <string>

#include "core/palette.h"
#include "game/core/message_line.h"
#include "game/duel/duel.h"
#include "game/flow/game_flow.h"

namespace gourd {

namespace {

struct TurnBranch {
  TurnResult result;
  void (*play)(Game&);
};

constexpr std::array<TurnBranch, 3> kBranches = {{
    {TurnResult::tie, tieInterlude},
    {TurnResult::win, beanAttacks},
    {TurnResult::lose, harryAttacks},
}};

constexpr int kRestRow = 8;
constexpr int kRestColumn = 13;

void clearMessageLine(Game& game) {
  Console& con = game.console;
  con.setColour(kBrightWhite);
  con.moveCursor(kMessageRow, kMessageColumn);
  con.printLine(std::string(kMessageWidth, ' '));
  con.setColour(kBrightWhite);
  con.moveCursor(kMessageRow, kMessageColumn);
}

void playTurnResult(Game& game) {
  for (const TurnBranch& branch : kBranches) {
    if (game.state.turnResult == branch.result) {
      branch.play(game);
      return;
    }
  }
}

// The ending screen, after a key, when a fighter has fallen.
bool gameOver(Game& game) {
  void (*ending)(Game&) = nullptr;
  if (game.state.harryHitPoints < 1) {
    ending = showWinScreen;
  } else if (game.state.beanHitPoints < 1) {
    ending = showLoseScreen;
  }
  if (!ending) return false;
  game.console.waitKey();
  ending(game);
  return true;
}

}  // namespace

void playTurns(Game& game) {
  if (game.state.skipTurns == 1) return;
  game.state.skipTurns = 0;
  Console& con = game.console;
  for (;;) {
    con.setColour(kBrightWhite);
    con.waitKey();
    playRockPaperScissors(game);
    drawBattleScreen(game);
    clearMessageLine(game);
    playTurnResult(game);
    if (gameOver(game)) return;
    con.moveCursor(kRestRow, kRestColumn);
  }
}

}  // namespace gourd
