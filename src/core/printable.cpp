// Controls out of outside text.
#include "core/printable.h"

namespace gourd {

namespace {

constexpr unsigned char kDelete = 0x7F;
// U+0080 to U+009F: C2 80 to C2 9F.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1Last = 0x9F;

}  // namespace

std::string printable(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto b = static_cast<unsigned char>(text[at]);
    const bool c1 = b == kC1Lead && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) >= kC1First &&
                    static_cast<unsigned char>(text[at + 1]) <= kC1Last;
    if (c1) ++at;
    shown += b < 0x20 || b == kDelete || c1 ? '?' : text[at];
  }
  return shown;
}

std::string inQuotes(std::string_view text) { return "'" + printable(text) + "'"; }

}  // namespace gourd
