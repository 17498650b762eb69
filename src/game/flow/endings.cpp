// The win and lose screens: one line flashing in random colours for 101
// steps while the speaker chirps, high for a win and low for a loss.
#include "core/cp437.h"
#include "core/text_rules.h"
#include "game/core/piece.h"
#include "game/flow/game_flow.h"

namespace gourd {

namespace {

struct Ending {
  std::string_view text;
  int hzPerStep;
};

constexpr Ending kWin{"        Y  O  U         W  I  N        M  U  T  H  A       F  U  C  K  A !"_cp, 1000};
constexpr Ending kLose{"        Y  O  U       L  O  S  E       M  U  T  H  A       F  U  C  K  A !"_cp, 50};

constexpr int kSteps = 101;
constexpr int kRow = 12;
constexpr int kLowestColour = 5;
constexpr double kStepTicks = 1.0;

// d runs from 0 to 10, a 10 kept: it gives the colour and the pitch.
void flash(Game& game, const Ending& ending) {
  Console& con = game.console;
  con.clearScreen();
  for (int step = 1; step <= kSteps; ++step) {
    con.reseedFromClock();
    const int d = roundHalfEven(con.randomFraction() * 10.0);
    con.setColour(d + kLowestColour);
    drawPiece(game, {kRow, 1, ending.text});
    con.playTone(d * ending.hzPerStep, kStepTicks);
  }
}

}  // namespace

void showWinScreen(Game& game) { flash(game, kWin); }
void showLoseScreen(Game& game) { flash(game, kLose); }

}  // namespace gourd
