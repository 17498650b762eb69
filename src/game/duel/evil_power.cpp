// Harry's evil power: the name spam, both fighters, a shot that falls in
// pitch as it flies left to the bean, and a rising buzz at the bean's edge.
#include <array>

#include "core/cp437.h"
#include "core/palette.h"
#include "game/core/piece.h"
#include "game/duel/duel.h"
#include "game/powers/powers.h"
#include "game/sprites/sprites.h"

namespace gourd {

namespace {

constexpr std::string_view kSpamText = "EVIL  POWER! "_cp;

// The shot's pitch in hertz, a hundredth of which is its column on row 11.
constexpr int kShotFirstHz = 5500;
constexpr int kShotLastHz = 1800;
constexpr int kShotStepHz = 100;
constexpr int kShotRow = 11;
constexpr double kShotTicks = 1.0;

constexpr int kBuzzPasses = 8;
constexpr int kBuzzFirstHz = 100;
constexpr int kBuzzLastHz = 500;
constexpr int kBuzzStepHz = 50;
constexpr double kBuzzTicks = 0.5;

constexpr std::array<Piece, 3> kMark = {{
    {10, 16, "█▄"_cp},
    {11, 17, "█"_cp},
    {12, 16, "█▀"_cp},
}};

void fireShot(Game& game) {
  Console& con = game.console;
  for (int hz = kShotFirstHz; hz >= kShotLastHz; hz -= kShotStepHz) {
    con.playTone(hz, kShotTicks);
    con.moveCursor(kShotRow, hz / kShotStepHz);
    con.setColour(kLightGreen);
    con.printLine("§"_cp);
  }
}

void buzz(Game& game) {
  Console& con = game.console;
  for (int pass = 1; pass <= kBuzzPasses; ++pass) {
    for (int hz = kBuzzFirstHz; hz <= kBuzzLastHz; hz += kBuzzStepHz) {
      con.playTone(hz, kBuzzTicks);
      con.setColour(kLightGreen);
      drawPieces(game, kMark);
    }
  }
}

}  // namespace

void evilPowerAnimation(Game& game) {
  Console& con = game.console;
  con.clearScreen();
  spamName(game, kSpamText);
  con.clearScreen();
  drawBean(game);
  drawSpleen(game);
  fireShot(game);
  buzz(game);
}

}  // namespace gourd
