// The superpower third eye: an eye opens on the bean's brow, its beam
// crosses to the spleen, and the spleen glows white and fades to nothing.
#include "core/cp437.h"
#include "core/palette.h"
#include "core/text_rules.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

// The beam: one cell a frame on a fresh screen, its colour c / 3 - 4.
constexpr int kBeamFirst = 15;
constexpr int kBeamLast = 62;
constexpr int kBeamRow = 8;
constexpr std::string_view kBeam = "*"_cp;

constexpr Piece kEye{8, 12, "(0)"_cp};

constexpr int kHumFirst = 37;
constexpr int kHumLast = 3700;
constexpr int kHumStep = 370;
constexpr double kHumTicks = 0.1;

// The glow covers every cell of the spleen; its blanks clear row 11's ends.
constexpr std::array<Piece, 7> kGlow = {{
    {7, 59, "▄██████▄"_cp},
    {8, 58, "██████████"_cp},
    {9, 57, "████████████"_cp},
    {10, 56, "██████████████"_cp},
    {11, 50, "       ████████████  "_cp},
    {12, 58, "██████████"_cp},
    {13, 59, "▀███████▀"_cp},
}};
constexpr double kGlowHzAboveColour = 100;
constexpr double kGlowTicks = 2;

void beamFrame(Game& game, int column) {
  Console& con = game.console;
  con.clearScreen();
  con.setColour(roundHalfEven(column / 3.0 - 4.0));
  drawPiece(game, {kBeamRow, column, kBeam});
  drawBean(game);
  drawSpleen(game);
  con.setColour(kLightBlue);
  drawPiece(game, kEye);
  for (int f = kHumFirst; f <= kHumLast; f += kHumStep) con.playTone(f, kHumTicks);
}

void glowAndFade(Game& game) {
  Console& con = game.console;
  for (int k = kBrightWhite; k >= kBlack; --k) {
    con.setColour(k);
    drawPieces(game, kGlow);
    con.playTone(k + kGlowHzAboveColour, kGlowTicks);
  }
}

}  // namespace

void thirdEyeAnimation(Game& game) {
  for (int c = kBeamFirst; c <= kBeamLast; ++c) beamFrame(game, c);
  glowAndFade(game);
}

}  // namespace gourd
