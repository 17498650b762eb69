// Fuzzes the mapping of typed characters into code page 437 with arbitrary
// Unicode characters. A control character is a key, never a code; any other
// character maps to the one code whose glyph it is, or to none when code
// page 437 has no such glyph; never to code 0; and the code's UTF-8 form
// reads back as the same character.
//
// Input: three bytes a character, taken modulo the Unicode range.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/cp437.h"
#include "core/utf8.h"
#include "fuzz_check.h"

namespace {

using gourd::fuzz::require;

constexpr char32_t kUnicodeEnd = 0x110000;

// The first code of a glyph by a plain search of the table; code 0 is not
// typed, since its glyph is the blank of code 32.
std::optional<std::uint8_t> codeBySearch(char32_t c) {
  for (int code = 1; code < 256; ++code)
    if (gourd::kCp437Glyphs[static_cast<std::size_t>(code)] == c) return static_cast<std::uint8_t>(code);
  return std::nullopt;
}

void checkCharacter(char32_t c) {
  const auto code = gourd::cp437FromUnicode(c);
  if (c < 0x20 || c == 0x7F) {
    require(!code, "a control character has no code");
    return;
  }
  require(code == codeBySearch(c), "a character maps to the code whose glyph it is");
  if (!code) return;
  require(*code != 0, "no character maps to code 0");
  std::string utf8;
  gourd::appendUtf8(utf8, *code);
  require(utf8.size() <= 3, "a glyph of code page 437 takes at most three bytes of UTF-8");
  const gourd::Utf8Char back = gourd::decodeUtf8(utf8);
  require(back.status == gourd::Utf8Char::Status::complete && back.length == utf8.size() && back.c == c,
          "a code's UTF-8 form reads back as its character");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  for (std::size_t at = 0; at + 3 <= size; at += 3) {
    const char32_t raw = (char32_t(data[at]) << 16) | (char32_t(data[at + 1]) << 8) | data[at + 2];
    checkCharacter(raw % kUnicodeEnd);
  }
  return 0;
}
