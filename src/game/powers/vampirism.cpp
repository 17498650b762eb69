// The superpower vampirism: a blinking bean flies at the spleen, bites it
// and drinks 3 hit points from it.
#include "core/cp437.h"
#include "core/palette.h"
#include "core/text_rules.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

// The flight: x / 10 is the bean column.
constexpr int kFlightFirst = 100;
constexpr int kFlightLast = 530;
constexpr double kFlightHzAboveColumn = 27;
constexpr double kFlightTicks = 0.1;

// The bite marks sit on bean row 3, right of the bean column.
constexpr int kBiteRow = 11;
constexpr std::string_view kBite = "█"_cp;
constexpr std::array<int, 2> kBiteOffsets = {2, 4};

// Where the flight stops: the place of the value after its last step.
constexpr int kLandedColumn = 53;

constexpr std::string_view kTune = "mf o2 t200 l8 c c c c c c e- d d c c o1 b o2  c";

void biteMarks(Game& game, int column) {
  for (int offset : kBiteOffsets) drawPiece(game, {kBiteRow, column + offset, kBite});
}

void fly(Game& game) {
  Console& con = game.console;
  for (int x = kFlightFirst; x <= kFlightLast; ++x) {
    const int column = roundHalfEven(x / 10.0);
    drawBean(game, {.column = column, .colour = kLightGrey + kBlink});
    con.setColour(kRed + kBlink);
    biteMarks(game, column);
    con.playTone(roundHalfEven(x / 10.0 + kFlightHzAboveColumn), kFlightTicks);
  }
}

}  // namespace

void vampirismAnimation(Game& game) {
  fly(game);
  drawBean(game, {.column = kLandedColumn, .colour = kBrightWhite});
  game.console.setColour(kRed);
  biteMarks(game, kLandedColumn);
  game.console.playMusic(kTune);
}

}  // namespace gourd
