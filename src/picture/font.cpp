// Glyphs through FreeType: each code page 437 code by its Unicode
// character, rendered in monochrome and placed on the cell by its ascent.
#include "picture/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "core/cp437.h"

namespace gourd::picture {

namespace {

// The outlines sit on a grid of 100 units in a 1600-unit em.
constexpr int kPixelsPerEm = 16;
constexpr int kAscent = 11;

class FreeType {
 public:
  FreeType() { ok_ = FT_Init_FreeType(&library_) == 0; }
  ~FreeType() {
    if (face_) FT_Done_Face(face_);
    if (ok_) FT_Done_FreeType(library_);
  }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;

  bool open(const std::string& file) {
    return ok_ && FT_New_Face(library_, file.c_str(), 0, &face_) == 0 &&
           FT_Set_Pixel_Sizes(face_, 0, kPixelsPerEm) == 0;
  }
  FT_Face face() const { return face_; }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

bool bitOf(const FT_Bitmap& bitmap, int row, int column) {
  const unsigned char byte = bitmap.buffer[row * bitmap.pitch + column / 8];
  return (byte >> (7 - column % 8)) & 1;
}

// False if the font has no glyph for `c`, or one that does not fit a cell.
bool render(FT_Face face, char32_t c, Glyph& glyph) {
  glyph = {};
  if (c == U' ' || c == U'\u00A0') return true;
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    const int y = kAscent - slot->bitmap_top + row;
    for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
      if (!bitOf(bitmap, row, column)) continue;
      const int x = slot->bitmap_left + column;
      if (y < 0 || y >= kCellHeight || x < 0 || x >= kCellWidth) return false;
      glyph[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  return true;
}

}  // namespace

std::optional<Font> loadFont(const std::string& file, std::string& error) {
  FreeType freeType;
  if (!freeType.open(file)) {
    error = "the font " + file + " cannot be read; install the " + kFontPackage + " package.";
    return std::nullopt;
  }
  Font font;
  for (int code = 0; code < 256; ++code) {
    if (!render(freeType.face(), kCp437Glyphs[static_cast<std::size_t>(code)],
                font.glyphs[static_cast<std::size_t>(code)])) {
      error =
          "the font " + file + " lacks the glyph of code " + std::to_string(code) + " or draws it outside its cell.";
      return std::nullopt;
    }
  }
  return font;
}

}  // namespace gourd::picture
