// The superpower frog tongue: a green tongue shoots at the spleen, reels it
// in and the bean swallows it with a burp.
#include "core/cp437.h"
#include "core/palette.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

constexpr int kTongueRow = 10;
constexpr std::string_view kTongueCell = "▄"_cp;
constexpr int kTongueFirst = 15;
constexpr int kTongueLast = 59;
constexpr double kTongueTicks = 0.4;

// Spleen columns while it is reeled in: from the tongue's tip to the bean.
constexpr int kReelFirst = 59;
constexpr int kReelLast = 9;
constexpr int kReelStep = -10;
constexpr double kReelTicks = 2;

constexpr double kHzPerColumn = 10;

// Bean rows 2 to 4 with the mouth wide open.
constexpr std::array<Piece, 3> kWideMouth = {{
    {10, 10, "█▀▀▀▀▀█"_cp},
    {11, 8, "▄▀█     █▀▄"_cp},
    {12, 10, "▀█▄▄▄█▀"_cp},
}};

constexpr Piece kBurp{10, 23, "<< burp >>"_cp};
constexpr double kBurpHz = 50;
constexpr double kBurpTicks = 7;

void drawWideMouthedBean(Game& game) {
  drawBean(game, {.firstRow = 1, .lastRow = 1});
  drawPieces(game, kWideMouth);
  drawBean(game, {.firstRow = 5, .lastRow = 5});
}

void shootTongue(Game& game) {
  game.console.setColour(kGreen);
  for (int c = kTongueFirst; c <= kTongueLast; ++c) {
    drawPiece(game, {kTongueRow, c, kTongueCell});
    game.console.playTone(kHzPerColumn * c, kTongueTicks);
  }
}

void reelIn(Game& game) {
  Console& con = game.console;
  for (int c = kReelFirst; c >= kReelLast; c += kReelStep) {
    con.setColour(kGreen);
    drawPiece(game, {kTongueRow, c, kTongueCell});
    con.clearScreen();
    drawWideMouthedBean(game);
    drawSpleen(game, {.column = c});
    con.playTone(kHzPerColumn * c, kReelTicks);
  }
}

void swallow(Game& game) {
  game.console.clearScreen();
  drawBean(game, {.face = BeanFace::open});
  game.console.setColour(kBrightWhite);
  drawPiece(game, kBurp);
  game.console.playTone(kBurpHz, kBurpTicks);
}

}  // namespace

void frogTongueAnimation(Game& game) {
  shootTongue(game);
  reelIn(game);
  swallow(game);
}

}  // namespace gourd
