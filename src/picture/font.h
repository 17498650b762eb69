// The text mode's 8 x 14 character set, read at run time from the EGA font
// of Debian's fonts-pc package and rasterised in monochrome at 16 pixels
// per em, which gives its bitmap back exactly.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace gourd::picture {

inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 14;
inline constexpr const char* kFontFile = "/usr/share/fonts/pc/Px_IBM_EGA8.ttf";
inline constexpr const char* kFontPackage = "fonts-pc";

// One glyph: a row of 8 pixels a byte, bit 7 leftmost, from the cell's top.
using Glyph = std::array<std::uint8_t, kCellHeight>;

struct Font {
  std::array<Glyph, 256> glyphs{};  // by code page 437 code
};

// The 256 glyphs of code page 437 from `file`; nothing, with one sentence
// in `error` that says what is wrong, if it cannot be read as such a font:
// missing (the fonts-pc package named only for the default font), a
// directory, a pipe or a device (never waited on), empty, too large, no
// font, not 8 x 14, or lacking a glyph.
std::optional<Font> loadFont(const std::string& file, std::string& error);

}  // namespace gourd::picture
