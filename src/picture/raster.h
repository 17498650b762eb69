// The screen as pixels: 80 x 25 cells of 8 x 14 into a 640 x 350 RGBA
// picture, the glyphs in their text colours over the one background, the
// blinking colours in the phase given, and the line input's cursor. Plain
// code for every front end and tool that makes pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/palette.h"
#include "core/screen.h"
#include "picture/font.h"

namespace gourd::picture {

inline constexpr int kWidth = Screen::kColumns * kCellWidth;  // 640
inline constexpr int kHeight = Screen::kRows * kCellHeight;   // 350
inline constexpr int kBytesPerPixel = 4;                      // R, G, B, A

struct Image {
  int width = kWidth;
  int height = kHeight;
  std::vector<std::uint8_t> rgba =
      std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth * kHeight * kBytesPerPixel));
};

struct RasterState {
  bool blinkShown = true;    // colours 16 to 31 shown (or hidden)
  bool cursorShown = false;  // the cursor at the screen's cursor place
};

// The colour a cell's glyph shows in, or nothing where only the background
// shows (colour 0, and a blinking colour in its hidden phase).
std::optional<Rgb> glyphColour(int colour, bool blinkShown);

// The cursor: the cell's two bottom pixel rows in the colour in force.
inline constexpr int kCursorFirstRow = kCellHeight - 2;

// A block of cells, from its top left to its bottom right, both inside.
struct CellArea {
  int firstRow = 1;
  int firstColumn = 1;
  int lastRow = Screen::kRows;
  int lastColumn = Screen::kColumns;
};

// The smallest block holding every cell taken: what two pictures differ in.
class CellSpan {
 public:
  void take(int row, int column);
  // Nothing while no cell has been taken.
  std::optional<CellArea> area() const;

 private:
  CellArea area_{Screen::kRows + 1, Screen::kColumns + 1, 0, 0};
};

// A block of the picture's pixels, from its top left.
struct PixelArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Where a block of cells lies in the picture.
PixelArea pixelsOf(const CellArea& area);

// The whole screen into `image` (kWidth x kHeight).
void rasterise(const Screen& screen, const RasterState& state, const Font& font, Image& image);
Image rasterise(const Screen& screen, const RasterState& state, const Font& font);
// Only the cells of `area` (and the cursor if it is among them) into an
// image that holds the rest already: animations redraw what changed.
void rasterise(const Screen& screen, const RasterState& state, const Font& font, Image& image, const CellArea& area);

}  // namespace gourd::picture
