// Controls out of outside text.
#include "core/printable.h"

#include <cstdio>

#include "core/utf8.h"

namespace gourd {

namespace {

// Turns text into a form fit for messages in one loop, escaped(), which the public functions call
// with different settings for quotes and ASCII. It copies whole characters that pass and writes
// the rest byte by byte as \xNN. The length limit counts bytes before escaping, so an excerpt can
// come out longer.
constexpr std::size_t kLongestExcerpt = 40;

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

enum class Kept { utf8, ascii };

std::string escaped(std::string_view text, bool inQuotes, Kept kept = Kept::utf8) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char character = decodeUtf8(text, at);
    const bool plain = character.status == Utf8Char::Status::complete && !isControl(character.c) &&
                       (kept == Kept::utf8 || character.c < 0x80) &&
                       !(inQuotes && (character.c == '\'' || character.c == '\\'));
    if (plain) {
      out += text.substr(at, character.length);
      at += character.length;
      continue;
    }
    char code[8];
    std::snprintf(code, sizeof code, "\\x%02x", static_cast<unsigned char>(text[at]));
    out += code;
    // One byte only, even for a complete control: U+0085 (C2 85) gives \xc2, then 85 alone decodes
    // as invalid and gives \x85.
    ++at;
  }
  return out;
}

}  // namespace

std::string printable(std::string_view text) { return escaped(text, false); }

std::string inQuotes(std::string_view text) { return "'" + escaped(text, true) + "'"; }

std::string excerptInQuotes(std::string_view text) {
  if (text.size() <= kLongestExcerpt) return inQuotes(text);
  return "'" + escaped(text.substr(0, kLongestExcerpt), true) + "...'";
}

std::string asciiPrintable(std::string_view text) { return escaped(text, false, Kept::ascii); }

std::string asciiInQuotes(std::string_view text) { return "'" + escaped(text, true, Kept::ascii) + "'"; }

}  // namespace gourd
