// Code page 437 glyphs and their conversions to and from Unicode.
#include "core/cp437.h"

namespace gourd {

// Maps characters to code page 437 codes and back to UTF-8 through one glyph table; plain ASCII
// skips the search, and control characters have no code.
std::optional<std::uint8_t> cp437FromUnicode(char32_t c) {
  if (c < 0x20 || c == 0x7F) return std::nullopt;
  if (c < 0x7F) return static_cast<std::uint8_t>(c);
  for (std::size_t code = 1; code < 256; ++code)
    if (code != 0x20 && kCp437Glyphs[code] == c) return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

void appendUtf8(std::string& out, std::uint8_t code) {
  const char32_t c = kCp437Glyphs[code];
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00E9, for example, becomes 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string cp437ToUtf8(std::string_view codes) {
  std::string out;
  // No glyph takes more than three bytes in appendUtf8, so the string does not grow again.
  out.reserve(codes.size() * 3);
  for (const char code : codes) appendUtf8(out, static_cast<std::uint8_t>(code));
  return out;
}

}  // namespace gourd
