// The bean and the spleen: their rows as data, their standard places, and
// one drawing call each whose options give every variant the animations use.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "core/palette.h"
#include "game/core/game.h"
#include "game/core/piece.h"

namespace gourd {

inline constexpr int kBeanColumn = 10;
inline constexpr int kSpleenColumn = 59;
inline constexpr int kSpleenColour = kLightMagenta;

enum class BeanFace { plain, open };

struct BeanDrawing {
  int column = kBeanColumn;         // the column of bean row 1; row 3 starts 2 to the left
  BeanFace face = BeanFace::plain;  // the form of bean row 2
  std::optional<int> colour{};      // instead of setBeanColour
  int firstRow = 1;                 // bean rows drawn, 1 to 5
  int lastRow = 5;
};

struct SpleenDrawing {
  int column = kSpleenColumn;  // the column of spleen row 3
  int colour = kSpleenColour;
  std::optional<int> background{};
  int firstRow = 1;  // spleen rows drawn, 1 to 7
  int lastRow = 7;
};

// Sets the foreground colour that beanColour names, light grey when it names
// none; the background stays.
void setBeanColour(Game& game);
// Each row: moveCursor to its place, printLine of its text. The cursor ends
// at column 1 below the last row drawn, the sprite's colour in force.
void drawBean(Game& game, const BeanDrawing& drawing = {});
void drawSpleen(Game& game, const SpleenDrawing& drawing = {});

// The rows, top to bottom, each a piece whose column counts from the
// sprite's column. Bean row 2 is the face; `openBeanFace` is its open form,
// of the same width.
std::span<const Piece> beanRows();
std::string_view openBeanFace();
std::span<const Piece> spleenRows();

}  // namespace gourd
