// Quoting outside text for messages.
#include "record/quoted_text.h"

#include <cstdio>

namespace gourd {

namespace {

constexpr std::size_t kLongest = 40;

std::string quoted(std::string_view text, bool cut) {
  std::string out = "\"";
  for (const char c : cut ? text.substr(0, kLongest) : text) {
    const auto b = static_cast<unsigned char>(c);
    // A name's own quote or backslash would make it read as another name.
    const bool plain = b >= 0x20 && b < 0x7F && (cut || (c != '"' && c != '\\'));
    if (plain) {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", b);
      out += escaped;
    }
  }
  if (cut && text.size() > kLongest) out += "...";
  return out + "\"";
}

}  // namespace

std::string quotedText(std::string_view text) { return quoted(text, true); }

std::string quotedFileName(std::string_view name) { return quoted(name, false); }

}  // namespace gourd
