// Cells into pixels.
#include "picture/raster.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace gourd::picture {

namespace {

// Turns coloured character cells into RGBA bytes. A full redraw sizes the image and then goes
// through the area version with a default CellArea, which covers the whole screen. Cells are drawn
// first and the cursor last, since drawing a cell overwrites all of its pixels. CellSpan and
// pixelsOf serve partial redraws, as a block of cells and its place in the picture. Cell rows and
// columns count from 1, pixels from 0.
constexpr std::uint8_t kOpaque = 255;

// A pixel's four bytes as they lie in the picture.
using Pixel = std::array<std::uint8_t, kBytesPerPixel>;

constexpr Pixel pixelOf(Rgb c) { return {c.r, c.g, c.b, kOpaque}; }

void putPixel(Image& image, int x, int y, Rgb c) {
  const Pixel p = pixelOf(c);
  std::memcpy(&image.rgba[static_cast<std::size_t>((y * image.width + x) * kBytesPerPixel)], p.data(), p.size());
}

// Each glyph row's eight pixels as masks: all ones where the glyph is.
constexpr std::array<std::array<std::uint32_t, kCellWidth>, 256> kRowMasks = [] {
  std::array<std::array<std::uint32_t, kCellWidth>, 256> masks{};
  // Bit 7 is the leftmost pixel: 0x81 sets the masks at x 0 and 7 and leaves the six between at 0.
  for (std::size_t bits = 0; bits < masks.size(); ++bits)
    for (int x = 0; x < kCellWidth; ++x) masks[bits][static_cast<std::size_t>(x)] = (bits & (0x80u >> x)) ? ~0u : 0u;
  return masks;
}();

// Copying the bytes keeps R, G, B, A in memory order whatever the machine's byte order.
std::uint32_t wordOf(Rgb c) {
  const Pixel p = pixelOf(c);
  std::uint32_t word;
  std::memcpy(&word, p.data(), sizeof word);
  return word;
}

// Row by row, eight pixels at a time from the row's masks: this runs for
// every cell of every frame.
void drawCell(Image& image, int row, int column, const Glyph& glyph, std::optional<Rgb> ink, Rgb paper) {
  const std::uint32_t paperWord = wordOf(paper);
  const std::uint32_t inkWord = wordOf(ink.value_or(paper));
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    // Without ink each row uses the masks of 0, so the cell is filled with paper whatever its
    // glyph.
    const auto& masks = kRowMasks[ink ? glyph[static_cast<std::size_t>(y)] : 0];
    std::array<std::uint32_t, kCellWidth> words;
    for (std::size_t x = 0; x < words.size(); ++x) words[x] = (inkWord & masks[x]) | (paperWord & ~masks[x]);
    // Row 2, column 3 has top 14 and left 16, so in a picture 640 wide its first byte is (14 * 640
    // + 16) * 4 = 35904.
    std::memcpy(&image.rgba[static_cast<std::size_t>(((top + y) * image.width + left) * kBytesPerPixel)], words.data(),
                sizeof words);
  }
}

void drawCursor(Image& image, const Screen& screen) {
  // Passing true keeps the cursor visible in both phases of a blinking colour; only text colour 0
  // leaves it out.
  const std::optional<Rgb> ink = glyphColour(screen.foreground(), true);
  if (!ink) return;
  const int left = (screen.cursorColumn() - 1) * kCellWidth;
  const int top = (screen.cursorRow() - 1) * kCellHeight;
  for (int y = kCursorFirstRow; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) putPixel(image, left + x, top + y, *ink);
}

}  // namespace

std::optional<Rgb> glyphColour(int colour, bool blinkShown) {
  const int text = colour % kBlink;
  if (text == 0 || (colour >= kBlink && !blinkShown)) return std::nullopt;
  return kTextColours[static_cast<std::size_t>(text)];
}

void CellSpan::take(int row, int column) {
  // An empty span has its first cell past the screen and its last at 0, so one cell sets all four:
  // take(5, 10) gives 5, 10, 5, 10.
  area_ = {std::min(area_.firstRow, row), std::min(area_.firstColumn, column), std::max(area_.lastRow, row),
           std::max(area_.lastColumn, column)};
}

std::optional<CellArea> CellSpan::area() const {
  if (area_.lastRow == 0) return std::nullopt;
  return area_;
}

PixelArea pixelsOf(const CellArea& area) {
  return {(area.firstColumn - 1) * kCellWidth, (area.firstRow - 1) * kCellHeight,
          (area.lastColumn - area.firstColumn + 1) * kCellWidth, (area.lastRow - area.firstRow + 1) * kCellHeight};
}

void rasterise(const Screen& screen, const RasterState& state, const Font& font, Image& image) {
  image.width = kWidth;
  image.height = kHeight;
  image.rgba.resize(static_cast<std::size_t>(kWidth * kHeight * kBytesPerPixel));
  rasterise(screen, state, font, image, CellArea{});
}

// The image must already have its full size: nothing here resizes it.
void rasterise(const Screen& screen, const RasterState& state, const Font& font, Image& image, const CellArea& area) {
  const Rgb paper = backgroundRgb(screen.background());
  for (int row = area.firstRow; row <= area.lastRow; ++row) {
    for (int column = area.firstColumn; column <= area.lastColumn; ++column) {
      const Cell& cell = screen.at(row, column);
      drawCell(image, row, column, font.glyphs[cell.code], glyphColour(cell.colour, state.blinkShown), paper);
    }
  }
  // When the cursor moves, its old cell must be in the area too, or the old mark stays in the
  // picture.
  const bool cursorInside = screen.cursorRow() >= area.firstRow && screen.cursorRow() <= area.lastRow &&
                            screen.cursorColumn() >= area.firstColumn && screen.cursorColumn() <= area.lastColumn;
  if (state.cursorShown && cursorInside) drawCursor(image, screen);
}

Image rasterise(const Screen& screen, const RasterState& state, const Font& font) {
  Image image;
  rasterise(screen, state, font, image);
  return image;
}

}  // namespace gourd::picture
