// Bean and spleen sprites: the rows as data and one drawing routine each.
#include "game/sprites/sprites.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string>

#include "core/cp437.h"
#include "core/text_rules.h"

namespace gourd {

namespace {

// Each row is a piece whose column counts from the sprite's column.
constexpr std::array<Piece, 5> kBeanRows = {{
    {9, 0, "▄█▀█▀█▄"_cp},
    {10, 0, "██▀▀▀██"_cp},
    {11, -2, "▄▀███████▀▄"_cp},
    {12, 0, "▀█████▀"_cp},
    {13, 0, "▄█▀▀▀█▄"_cp},
}};
// Bean row 2 (index 1) is the face; its open form has the same width.
constexpr std::size_t kFaceRow = 1;
constexpr std::string_view kOpenFace = "█ ▀▀▀ █"_cp;

constexpr std::array<Piece, 7> kSpleenRows = {{
    {7, 1, "▀█▀ ▀█▀"_cp},
    {8, 2, "█▄ ▄█"_cp},
    {9, 0, "▄█▀▀█▀▀█▄"_cp},
    {10, 1, "██▄█▄██"_cp},
    {11, -3, "█▄▄▄▄▄███▄▄▄▄▄█"_cp},
    {12, 2, "█▓*▓█"_cp},
    {13, 0, "▄███████▄"_cp},
}};

struct ColourName {
  std::string_view name;
  int colour;
};

constexpr std::array<ColourName, 9> kBeanColours = {{
    {"BLUE", kBlue},
    {"GREEN", kGreen},
    {"CYAN", kCyan},
    {"RED", kRed},
    {"MAGENTA", kMagenta},
    {"BROWN", kBrown},
    {"WHITE", kBrightWhite},
    {"GRAY", kDarkGrey},
    {"YELLOW", kYellow},
}};
constexpr int kUnknownColour = kLightGrey;

// Sprite rows first to last, kept to the rows the sprite has.
template <std::size_t N>
std::span<const Piece> rowsOf(const std::array<Piece, N>& rows, int first, int last) {
  const int from = std::max(first, 1);
  const int to = std::min(last, static_cast<int>(N));
  if (from > to) return {};
  return std::span<const Piece>(rows).subspan(static_cast<std::size_t>(from - 1),
                                              static_cast<std::size_t>(to - from + 1));
}

void drawRow(Game& game, const Piece& row, int column, std::string_view text) {
  drawPiece(game, {row.row, column + row.column, text});
}

// The first whole match of the upper-cased answer.
int beanColourOf(std::string_view colourAnswer) {
  const std::string upper = upperCase(colourAnswer);
  const auto match =
      std::find_if(kBeanColours.begin(), kBeanColours.end(), [&](const ColourName& c) { return c.name == upper; });
  return match == kBeanColours.end() ? kUnknownColour : match->colour;
}

}  // namespace

std::span<const Piece> beanRows() { return kBeanRows; }
std::string_view openBeanFace() { return kOpenFace; }
std::span<const Piece> spleenRows() { return kSpleenRows; }

void setBeanColour(Game& game) { game.console.setColour(beanColourOf(game.state.beanColour)); }

void drawBean(Game& game, const BeanDrawing& drawing) {
  if (drawing.colour) {
    game.console.setColour(*drawing.colour);
  } else {
    setBeanColour(game);
  }
  for (const Piece& row : rowsOf(kBeanRows, drawing.firstRow, drawing.lastRow)) {
    const bool openFace = &row == &kBeanRows[kFaceRow] && drawing.face == BeanFace::open;
    drawRow(game, row, drawing.column, openFace ? kOpenFace : row.text);
  }
}

void drawSpleen(Game& game, const SpleenDrawing& drawing) {
  if (drawing.background) {
    game.console.setColour(drawing.colour, *drawing.background);
  } else {
    game.console.setColour(drawing.colour);
  }
  for (const Piece& row : rowsOf(kSpleenRows, drawing.firstRow, drawing.lastRow))
    drawRow(game, row, drawing.column, row.text);
}

}  // namespace gourd
