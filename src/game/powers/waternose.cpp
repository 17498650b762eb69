// The superpower waternose: water drips from the bean's nose and runs along
// the ground under the spleen, which turns blue.
#include "core/cp437.h"
#include "core/palette.h"
#include "core/text_rules.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

constexpr std::string_view kWater = "▀"_cp;
constexpr Piece kFirstDrop{10, 13, kWater};

// The drip: x / 100 is the row, x / 10 the tone.
constexpr int kDripFirst = 1000;
constexpr int kDripLast = 1400;
constexpr int kDripStep = 10;
constexpr int kDripColumn = 13;
constexpr double kDripTicks = 0.5;

// The stream along row 14: x / 100 is the column, x / 10 the tone.
constexpr int kStreamFirst = 1300;
constexpr int kStreamLast = 7000;
constexpr int kStreamStep = 100;
constexpr int kStreamRow = 14;
constexpr double kStreamTicks = 1;

void drip(Game& game) {
  Console& con = game.console;
  for (int x = kDripFirst; x <= kDripLast; x += kDripStep) {
    con.setColour(kLightBlue, kBlueBackground);
    drawPiece(game, {roundHalfEven(x / 100.0), kDripColumn, kWater});
    con.playTone(roundHalfEven(x / 10.0), kDripTicks);
  }
}

void stream(Game& game) {
  Console& con = game.console;
  for (int x = kStreamFirst; x <= kStreamLast; x += kStreamStep) {
    con.setColour(kLightBlue, kBlueBackground);
    drawPiece(game, {kStreamRow, roundHalfEven(x / 100.0), kWater});
    con.playTone(roundHalfEven(x / 10.0), kStreamTicks);
  }
}

}  // namespace

void waternoseAnimation(Game& game) {
  game.console.setColour(kLightBlue);
  drawPiece(game, kFirstDrop);
  drip(game);
  stream(game);
  drawSpleen(game, {.colour = kLightBlue, .background = kBlackBackground});
}

}  // namespace gourd
