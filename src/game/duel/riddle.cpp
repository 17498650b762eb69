// The riddle screen: a moon, a figure and four bands over a blue screen,
// one riddle for as long as a three-note tune plays, then a black screen.
#include <array>
#include <span>
#include <string>

#include "core/cp437.h"
#include "core/palette.h"
#include "game/core/die.h"
#include "game/core/piece.h"
#include "game/duel/duel.h"

namespace gourd {

namespace {

struct Colours {
  int foreground;
  int background;
  friend constexpr bool operator==(const Colours&, const Colours&) = default;
};

struct ColouredPiece {
  Colours colours;
  Piece piece;
};

constexpr Colours kBlueScreen{kBlack, kBlueBackground};
constexpr Colours kGreenScreen{kBlack, kGreenBackground};
constexpr Colours kBlackScreen{kBlack, kBlackBackground};
constexpr Colours kGreenOnBlue{kGreen, kBlueBackground};
constexpr Colours kGreenOnBlack{kGreen, kBlackBackground};
constexpr Colours kMoonColours{kBrightWhite, kBlueBackground};
constexpr Colours kRiddleColours{kLightGrey, kBlueBackground};

constexpr std::array<ColouredPiece, 3> kMoon = {{
    {kMoonColours, {3, 66, "▄████▄"_cp}},
    {kMoonColours, {4, 65, "████████"_cp}},
    {kMoonColours, {5, 66, "▀████▀"_cp}},
}};

// Every setColour names a background, so the whole screen flashes green and
// black while the figure is drawn.
constexpr std::array<ColouredPiece, 14> kFigure = {{
    {kBlueScreen, {7, 30, "▄████▄"_cp}},
    {kGreenScreen, {8, 30, "█▄██▄█"_cp}},
    {kGreenOnBlue, {9, 30, "▀████▀"_cp}},
    {kGreenOnBlack, {10, 25, "█████▄    ▄█████"_cp}},
    {kGreenOnBlack, {11, 27, "   █▄  ▄█   "_cp}},
    {kGreenOnBlack, {12, 27, "   ██▄▄██   "_cp}},
    {kGreenOnBlack, {13, 27, "▄▄▄██████▄▄▄"_cp}},
    {kGreenOnBlack, {14, 26, " ▄ ▄ ████ ▄ ▄ "_cp}},
    {kGreenOnBlack, {15, 28, "   ████   "_cp}},
    {kGreenOnBlack, {16, 28, "   ████   "_cp}},
    {kBlueScreen, {17, 28, "████  ████"_cp}},
    {kBlueScreen, {18, 28, "████  ████"_cp}},
    {kGreenOnBlue, {19, 28, "████  ████"_cp}},
    {kBlueScreen, {20, 26, "▄█████  █████▄"_cp}},
}};

struct Band {
  char cell;
  std::size_t length;
};

// The short last band's line end on row 24 scrolls the whole picture up one row.
constexpr int kBandsRow = 21;
constexpr std::array<Band, 4> kBands = {{{"▓"_cp[0], 80}, {'*', 80}, {"░"_cp[0], 80}, {"░"_cp[0], 14}}};

constexpr int kRiddleRow = 8;
constexpr int kRiddleColumn = 45;
constexpr std::array<std::string_view, 10> kRiddles = {
    "Look To La Luna"_cp,
    "You Must Find Me To Beat Me"_cp,
    "Mottob Fo Eht Neelps"_cp,
    "1,000,000 Points If You Beat Me"_cp,
    "Somewhere, Over The Rainbow"_cp,
    "I Will Swallow Your Soul"_cp,
    "You Will Die"_cp,
    "Nice Daisies"_cp,
    "Wob Is Stupid"_cp,
    "You Must Go Midway To Find Me"_cp,
};

void setColours(Game& game, Colours colours) { game.console.setColour(colours.foreground, colours.background); }

// Colours are set only where a piece's pair differs from the one before.
Colours drawColouredPieces(Game& game, std::span<const ColouredPiece> pieces, Colours inForce) {
  for (const ColouredPiece& coloured : pieces) {
    if (coloured.colours != inForce) setColours(game, coloured.colours);
    inForce = coloured.colours;
    drawPiece(game, coloured.piece);
  }
  return inForce;
}

void drawBands(Game& game) {
  game.console.moveCursor(kBandsRow, 1);
  setColours(game, kBlueScreen);
  for (const Band& band : kBands) game.console.printLine(std::string(band.length, band.cell));
}

}  // namespace

void showRiddle(Game& game) {
  Console& con = game.console;
  setColours(game, kBlueScreen);
  con.clearScreen();
  drawColouredPieces(game, kFigure, drawColouredPieces(game, kMoon, kBlueScreen));
  drawBands(game);
  con.moveCursor(kRiddleRow, kRiddleColumn);
  setColours(game, kRiddleColours);
  rollDie(game);
  con.printLine(kRiddles[static_cast<std::size_t>(game.state.roll)]);
  con.playMusic(kRiddleTune);
  setColours(game, kBlackScreen);
  con.clearScreen();
}

}  // namespace gourd
