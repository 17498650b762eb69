// The superpower sugarlips: the bean's lips turn red and blow a line of
// hearts at the spleen, which is marked by the kiss.
#include "core/cp437.h"
#include "core/palette.h"
#include "core/text_rules.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

constexpr std::array<Piece, 2> kLips = {{{10, 12, "▀▀▀"_cp}, {11, 12, "███"_cp}}};

// The hearts fly along row 10: x / 100 is the column.
constexpr int kHeartsFirst = 1500;
constexpr int kHeartsLast = 5900;
constexpr int kHeartsStep = 100;
constexpr int kHeartRow = 10;
constexpr std::string_view kHeart = "♥"_cp;
constexpr double kHeartHzBelowX = 40;
constexpr double kHeartTicks = 0.2;

constexpr std::array<Piece, 2> kKissMarks = {{{9, 62, "▄"_cp}, {9, 64, "▄"_cp}}};

// The kiss: up and down again.
constexpr int kKissLow = 1500;
constexpr int kKissHigh = 4000;
constexpr int kKissStep = 100;
constexpr double kKissTicks = 0.3;

void paintLips(Game& game) {
  game.console.setColour(kLightRed);
  drawPieces(game, kLips);
}

// The bean redrawn after each heart covers the hearts on its own row.
void blowHearts(Game& game) {
  Console& con = game.console;
  for (int x = kHeartsFirst; x <= kHeartsLast; x += kHeartsStep) {
    con.setColour(kLightRed);
    drawPiece(game, {kHeartRow, roundHalfEven(x / 100.0), kHeart});
    con.playTone(x - kHeartHzBelowX, kHeartTicks);
    drawBean(game);
    paintLips(game);
  }
}

void kiss(Game& game) {
  Console& con = game.console;
  for (int f = kKissLow; f <= kKissHigh; f += kKissStep) con.playTone(f, kKissTicks);
  for (int f = kKissHigh; f >= kKissLow; f -= kKissStep) con.playTone(f, kKissTicks);
}

}  // namespace

void sugarlipsAnimation(Game& game) {
  paintLips(game);
  blowHearts(game);
  game.console.setColour(kLightRed);
  drawPieces(game, kKissMarks);
  kiss(game);
}

}  // namespace gourd
