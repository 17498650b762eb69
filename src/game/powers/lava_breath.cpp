// The superpower lava breath: lava runs down through the bean, crawls along
// the ground into the spleen, and the spleen burns.
#include "core/cp437.h"
#include "core/palette.h"
#include "core/text_rules.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

constexpr double kLavaTicks = 0.4;

// Down through the bean: x / 100 is the row.
constexpr int kDripFirst = 1100;
constexpr int kDripLast = 1300;
constexpr int kDripStep = 10;
constexpr int kDripColumn = 12;
constexpr std::string_view kDrip = "* *"_cp;
constexpr int kCoreColumn = 13;
constexpr std::string_view kCore = "▓"_cp;

// Along the ground: x / 100 is the column of the stream's head.
constexpr int kStreamFirst = 1300;
constexpr int kStreamLast = 7600;
constexpr int kStreamStep = 100;
constexpr int kStreamRow = 13;
constexpr std::string_view kStreamHead = "░*▓"_cp;

// The spleen burns: flames at random columns over its rows.
constexpr int kBurnPasses = 80;
constexpr int kFlameFirstRow = 7;
constexpr int kFlameLastRow = 12;
constexpr std::array<std::string_view, 3> kFlames = {"*"_cp, "░"_cp, "▓"_cp};
constexpr std::array<int, 3> kCoreFlameRows = {9, 10, 11};
constexpr std::string_view kCoreFlame = "░"_cp;
constexpr double kBurnTicks = 0.6;

void flameAt(Game& game, int row, std::string_view flame) {
  const int column = roundHalfEven(game.console.randomFraction() * 10.0 + 58.0);
  drawPiece(game, {row, column, flame});
}

void dripThroughBean(Game& game) {
  Console& con = game.console;
  for (int x = kDripFirst; x <= kDripLast; x += kDripStep) {
    const int row = roundHalfEven(x / 100.0);
    con.setColour(kLightRed);
    drawPiece(game, {row, kDripColumn, kDrip});
    con.setColour(kYellow);
    drawPiece(game, {row, kCoreColumn, kCore});
    con.playTone(roundHalfEven(x / 10.0 - 60.0), kLavaTicks);
  }
}

void streamAlongGround(Game& game) {
  Console& con = game.console;
  for (int x = kStreamFirst; x <= kStreamLast; x += kStreamStep) {
    con.setColour(kLightRed);
    drawPiece(game, {kStreamRow, roundHalfEven(x / 100.0), kStreamHead});
    con.setColour(kYellow);
    drawPiece(game, {kStreamRow, kCoreColumn, kCore});
    con.playTone(roundHalfEven(x / 100.0 + 50.0), kLavaTicks);
  }
}

// Each cell takes its own random column, in the order printed; the tone last.
void burnSpleen(Game& game) {
  Console& con = game.console;
  for (int pass = 1; pass <= kBurnPasses; ++pass) {
    con.setColour(kLightRed);
    for (int row = kFlameFirstRow; row <= kFlameLastRow; ++row)
      for (std::string_view flame : kFlames) flameAt(game, row, flame);
    con.setColour(kYellow);
    for (int row : kCoreFlameRows) flameAt(game, row, kCoreFlame);
    con.playTone(roundHalfEven(con.randomFraction() * 1000.0 + 1000.0), kBurnTicks);
  }
}

}  // namespace

void lavaBreathAnimation(Game& game) {
  dripThroughBean(game);
  streamAlongGround(game);
  burnSpleen(game);
}

}  // namespace gourd
