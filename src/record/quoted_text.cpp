// Quoting outside text for messages.
#include "record/quoted_text.h"

#include <cstdio>

namespace gourd {

namespace {
constexpr std::size_t kLongest = 40;
}

std::string quotedText(std::string_view text) {
  std::string out = "\"";
  for (const char c : text.substr(0, kLongest)) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F) {
      out += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", b);
      out += escaped;
    }
  }
  if (text.size() > kLongest) out += "...";
  return out + "\"";
}

}  // namespace gourd
