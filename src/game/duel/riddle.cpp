// The riddle screen: a moon, a figure and four bands over a blue screen,
// one riddle for as long as a three-note tune plays, then a black screen.
#include <array>
#include <string>

#include "core/cp437.h"
#include "game/core/die.h"
#include "game/duel/duel.h"

namespace gourd {

namespace {

struct Colours {
  int foreground;
  int background;
  friend constexpr bool operator==(const Colours&, const Colours&) = default;
};

struct Piece {
  int row;
  int column;
  Colours colours;
  std::string_view text;
};

constexpr Colours kBlueScreen{0, 1};
constexpr Colours kMoonColours{15, 1};
constexpr Colours kRiddleColours{7, 1};
constexpr Colours kBlackScreen{0, 0};

constexpr std::array<Piece, 3> kMoon = {{
    {3, 66, kMoonColours, "▄████▄"_cp},
    {4, 65, kMoonColours, "████████"_cp},
    {5, 66, kMoonColours, "▀████▀"_cp},
}};

// Every setColour names a background, so the whole screen flashes green and
// black while the figure is drawn.
constexpr std::array<Piece, 14> kFigure = {{
    {7, 30, {0, 1}, "▄████▄"_cp},
    {8, 30, {0, 2}, "█▄██▄█"_cp},
    {9, 30, {2, 1}, "▀████▀"_cp},
    {10, 25, {2, 0}, "█████▄    ▄█████"_cp},
    {11, 27, {2, 0}, "   █▄  ▄█   "_cp},
    {12, 27, {2, 0}, "   ██▄▄██   "_cp},
    {13, 27, {2, 0}, "▄▄▄██████▄▄▄"_cp},
    {14, 26, {2, 0}, " ▄ ▄ ████ ▄ ▄ "_cp},
    {15, 28, {2, 0}, "   ████   "_cp},
    {16, 28, {2, 0}, "   ████   "_cp},
    {17, 28, {0, 1}, "████  ████"_cp},
    {18, 28, {0, 1}, "████  ████"_cp},
    {19, 28, {2, 1}, "████  ████"_cp},
    {20, 26, {0, 1}, "▄█████  █████▄"_cp},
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

constexpr std::string_view kTune = "o1 l16 t140 f e o0 b.";

void setColours(Game& game, Colours colours) { game.console.setColour(colours.foreground, colours.background); }

// Colours are set only where a piece's pair differs from the one before.
template <std::size_t N>
Colours drawPieces(Game& game, const std::array<Piece, N>& pieces, Colours inForce) {
  for (const Piece& piece : pieces) {
    if (piece.colours != inForce) setColours(game, piece.colours);
    inForce = piece.colours;
    game.console.moveCursor(piece.row, piece.column);
    game.console.printLine(piece.text);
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
  drawPieces(game, kFigure, drawPieces(game, kMoon, kBlueScreen));
  drawBands(game);
  con.moveCursor(kRiddleRow, kRiddleColumn);
  setColours(game, kRiddleColours);
  rollDie(game);
  con.printLine(kRiddles[static_cast<std::size_t>(game.state.roll)]);
  con.playMusic(kTune);
  setColours(game, kBlackScreen);
  con.clearScreen();
}

}  // namespace gourd
