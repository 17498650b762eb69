// The superpower weird birthmark: a mark on the bean throbs until the spleen
// flashes and turns grey.
#include "core/cp437.h"
#include "core/palette.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

// The sixth cell of bean row 4.
constexpr Piece kBirthmark{12, 15, "█"_cp};
constexpr int kDim = kLightGrey;
constexpr int kBright = kBrightWhite;
constexpr int kThrobFirst = 0;
constexpr int kThrobLast = 15;
constexpr double kDimHz = 150;
constexpr double kBrightHz = 300;
constexpr double kThrobTicks = 1;

constexpr int kFlashFirst = 150;
constexpr int kFlashLast = 300;
constexpr int kFlashStep = 5;
constexpr double kDimFlashTicks = 0.4;
constexpr double kBrightFlashTicks = 1;

constexpr int kFallFirst = 100;
constexpr int kFallLast = 50;
constexpr int kFallStep = -10;
constexpr double kFallTicks = 1;

// Sixteen passes, each dim and then bright, with both tones rising by 1 a pass: 150 and 300 at
// first, 165 and 315 at last. Bright comes second, so the mark is left bright.
void throb(Game& game) {
  Console& con = game.console;
  for (int i = kThrobFirst; i <= kThrobLast; ++i) {
    con.setColour(kDim);
    drawPiece(game, kBirthmark);
    con.playTone(i + kDimHz, kThrobTicks);
    con.setColour(kBright);
    drawPiece(game, kBirthmark);
    con.playTone(i + kBrightHz, kThrobTicks);
  }
}

// The bright tone is twice the dim one, from 150 and 300 up to 300 and 600 over 31 passes. No
// setColour is needed here because drawSpleen sets the colour from its options.
void flash(Game& game) {
  Console& con = game.console;
  for (int f = kFlashFirst; f <= kFlashLast; f += kFlashStep) {
    drawSpleen(game, {.colour = kDim});
    con.playTone(f, kDimFlashTicks);
    drawSpleen(game, {.colour = kBright});
    con.playTone(2 * f, kBrightFlashTicks);
  }
}

}  // namespace

void weirdBirthmarkAnimation(Game& game) {
  throb(game);
  flash(game);
  // The last flash leaves the spleen bright, so it is redrawn before the six closing tones, 100
  // down to 50.
  drawSpleen(game, {.colour = kDarkGrey});
  for (int f = kFallFirst; f >= kFallLast; f += kFallStep) game.console.playTone(f, kFallTicks);
}

}  // namespace gourd
