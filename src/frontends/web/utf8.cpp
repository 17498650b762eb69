// One character at a time, each continuation byte and range checked.
#include "frontends/web/utf8.h"

#include <cstdint>

namespace gourd::web {

namespace {

struct Lead {
  int continuations;
  char32_t smallest;  // below this the form is overlong
};

// Puts the lead byte's own payload bits in `value`. A stray continuation byte (0x80 to 0xBF) or
// anything from 0xF8 up matches no form and gives nullopt.
std::optional<Lead> lead(std::uint8_t b, char32_t& value) {
  if (b < 0x80) {
    value = b;
    return Lead{0, 0};
  }
  if ((b & 0xE0) == 0xC0) {
    value = b & 0x1F;
    return Lead{1, 0x80};
  }
  if ((b & 0xF0) == 0xE0) {
    value = b & 0x0F;
    return Lead{2, 0x800};
  }
  if ((b & 0xF8) == 0xF0) {
    value = b & 0x07;
    return Lead{3, 0x10000};
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::u32string> decodeUtf8(std::string_view bytes) {
  std::u32string out;
  for (std::size_t at = 0; at < bytes.size();) {
    char32_t value = 0;
    const auto first = lead(static_cast<std::uint8_t>(bytes[at++]), value);
    // `at` is already past the lead byte, so the subtraction cannot wrap, and a sequence cut short
    // is refused before the loop reads beyond the end.
    if (!first || bytes.size() - at < static_cast<std::size_t>(first->continuations)) return std::nullopt;
    for (int i = 0; i < first->continuations; ++i) {
      const auto b = static_cast<std::uint8_t>(bytes[at++]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      // Six bits join per byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
      value = (value << 6) | (b & 0x3F);
    }
    // C0 80 gives 0, below 0x80, and is refused as overlong.
    if (value < first->smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return std::nullopt;
    out += value;
  }
  return out;
}

}  // namespace gourd::web
