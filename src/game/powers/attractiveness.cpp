// The superpower attractiveness: the open-faced bean courts Harry with a
// rose, a sparkle, a row of suits and a tune. It does no damage.
#include "core/cp437.h"
#include "core/palette.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

struct ColouredPiece {
  int colour;
  Piece piece;
};

constexpr std::array<ColouredPiece, 3> kRoseAndSparkle = {{
    {kGreen, {11, 19, "-'--,-"_cp}},
    {kLightRed, {11, 25, "{@"_cp}},
    {kLightMagenta, {8, 11, "*****"_cp}},
}};

constexpr int kSuitsRow = 14;
constexpr int kSuitsColumn = 57;
constexpr std::array<std::string_view, 2> kSuits = {"♣"_cp, "♠"_cp};
constexpr int kSuitCount = 13;

constexpr std::array<Piece, 2> kBlush = {{{10, 60, "██"_cp}, {10, 65, "██"_cp}}};

constexpr std::string_view kTune = "MF o4 t120 l8 c. f. ff. p6 c. g. e f.";

// Clubs and spades in turn under the spleen, the last one ending the line.
void printSuits(Game& game) {
  Console& con = game.console;
  con.setColour(kLightGrey);
  con.moveCursor(kSuitsRow, kSuitsColumn);
  for (int n = 0; n < kSuitCount - 1; ++n) con.printText(kSuits[static_cast<std::size_t>(n % 2)]);
  con.printLine(kSuits[0]);
}

}  // namespace

const OpeningPicture kAttractivenessOpening{.bean = {.face = BeanFace::open}};

void attractivenessAnimation(Game& game) {
  for (const ColouredPiece& p : kRoseAndSparkle) {
    game.console.setColour(p.colour);
    drawPiece(game, p.piece);
  }
  printSuits(game);
  game.console.setColour(kLightRed);
  drawPieces(game, kBlush);
  game.console.playMusic(kTune);
}

}  // namespace gourd
