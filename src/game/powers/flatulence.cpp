// The superpower flatulence: a fart travels from the bean, five times over,
// and leaves the spleen blown out of shape.
#include "core/cp437.h"
#include "core/palette.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

constexpr int kFartRow = 12;
constexpr std::string_view kFart = "> > > F A R T"_cp;
constexpr std::string_view kFartLetters = "F A R T"_cp;
constexpr int kLettersOffset = 6;  // where the letters start inside the fart
constexpr int kPasses = 5;
constexpr int kFirstColumn = 37;  // also the tone in Hz
constexpr int kLastColumn = 50;
constexpr double kStepTicks = 0.4;

constexpr Piece kBlownRow8{8, 57, "█▄▄▄▄▄ ▄▄▄▄▄█"_cp};
constexpr Piece kBlownRow10{10, 59, "██▄███▄██"_cp};
constexpr Piece kBlownRow12{12, 63, "*▓█"_cp};

void fartPass(Game& game) {
  Console& con = game.console;
  for (int k = kFirstColumn; k <= kLastColumn; ++k) {
    con.playTone(k, kStepTicks);
    con.setColour(kDarkGrey);
    drawPiece(game, {kFartRow, k, kFart});
    con.setColour(kLightGrey);
    drawPiece(game, {kFartRow, k + kLettersOffset, kFartLetters});
  }
}

// Spleen row 1 goes black; rows 3, 5 and 7 stay, the others are blown.
void blowSpleen(Game& game) {
  drawSpleen(game, {.colour = kBlack, .firstRow = 1, .lastRow = 1});
  game.console.setColour(kSpleenColour);
  drawPiece(game, kBlownRow8);
  drawSpleen(game, {.firstRow = 3, .lastRow = 3});
  drawPiece(game, kBlownRow10);
  drawSpleen(game, {.firstRow = 5, .lastRow = 5});
  drawPiece(game, kBlownRow12);
  drawSpleen(game, {.firstRow = 7, .lastRow = 7});
}

}  // namespace

const OpeningPicture kFlatulenceOpening{.bean = {.column = 30, .face = BeanFace::open}};

void flatulenceAnimation(Game& game) {
  for (int pass = 1; pass <= kPasses; ++pass) fartPass(game);
  blowSpleen(game);
}

}  // namespace gourd
