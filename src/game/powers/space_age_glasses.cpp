// The superpower space-age glasses: the glasses flicker and hum until the
// spleen is covered, row by row, in sleep.
#include "core/cp437.h"
#include "core/palette.h"
#include "core/text_rules.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

constexpr Piece kAntenna{8, 12, "i▄i"_cp};
constexpr std::array<Piece, 2> kGlasses = {{kAntenna, {9, 10, "▄=0█0=▄"_cp}}};

// Falling hum: x from 9000 while it is at least 1000.
constexpr int kHumFirst = 9000;
constexpr int kHumLast = 1000;
constexpr int kHumStep = -588;
constexpr double kHumTicks = 0.5;
constexpr double kHalfHumTicks = 0.8;

// The flicker of the antenna: a random colour from 4 to 14 with each tone.
constexpr int kFlickerFirst = 37;
constexpr int kFlickerLast = 3000;
constexpr int kFlickerStep = 100;
constexpr double kFlickerTicks = 0.1;

constexpr int kSleepColumn = 55;
constexpr std::string_view kSleep = "Z z Z z Z z Z z Z"_cp;

void flicker(Game& game) {
  Console& con = game.console;
  for (int f = kFlickerFirst; f <= kFlickerLast; f += kFlickerStep) {
    con.setColour(roundHalfEven(con.randomFraction() * 10.0 + 4.0));
    drawPiece(game, kAntenna);
    con.playTone(f, kFlickerTicks);
  }
}

}  // namespace

const OpeningPicture kSpaceAgeGlassesOpening{.beanPieces = kGlasses, .bean = {.firstRow = 2}};

void spaceAgeGlassesAnimation(Game& game) {
  Console& con = game.console;
  int sleepRow = 1;
  for (int x = kHumFirst; x >= kHumLast; x += kHumStep) {
    flicker(game);
    con.playTone(x, kHumTicks);
    con.setColour(kLightRed);
    drawPiece(game, {sleepRow, kSleepColumn, kSleep});
    drawPiece(game, kAntenna);
    ++sleepRow;
    con.playTone(roundHalfEven(x - x / 2.0), kHalfHumTicks);
  }
}

}  // namespace gourd
