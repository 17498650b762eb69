// Cells into pixels.
#include "picture/raster.h"

namespace gourd::picture {

namespace {

constexpr std::uint8_t kOpaque = 255;

void putPixel(Image& image, int x, int y, Rgb c) {
  std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * kBytesPerPixel)];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = kOpaque;
}

void drawCell(Image& image, int row, int column, const Glyph& glyph, std::optional<Rgb> ink, Rgb paper) {
  const int left = (column - 1) * kCellWidth;
  const int top = (row - 1) * kCellHeight;
  for (int y = 0; y < kCellHeight; ++y) {
    const std::uint8_t bits = ink ? glyph[static_cast<std::size_t>(y)] : 0;
    for (int x = 0; x < kCellWidth; ++x) putPixel(image, left + x, top + y, (bits & (0x80 >> x)) ? *ink : paper);
  }
}

void drawCursor(Image& image, const Screen& screen) {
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

void rasterise(const Screen& screen, const RasterState& state, const Font& font, Image& image) {
  image.width = kWidth;
  image.height = kHeight;
  image.rgba.resize(static_cast<std::size_t>(kWidth * kHeight * kBytesPerPixel));
  rasterise(screen, state, font, image, CellArea{});
}

void rasterise(const Screen& screen, const RasterState& state, const Font& font, Image& image, const CellArea& area) {
  const Rgb paper = backgroundRgb(screen.background());
  for (int row = area.firstRow; row <= area.lastRow; ++row) {
    for (int column = area.firstColumn; column <= area.lastColumn; ++column) {
      const Cell& cell = screen.at(row, column);
      drawCell(image, row, column, font.glyphs[cell.code], glyphColour(cell.colour, state.blinkShown), paper);
    }
  }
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
