// What an older C++ library lacks, in one place: the browser's build has a
// libc++ without std::bit_cast and without floating-point to_chars and
// from_chars. Everything else uses these instead of the standard names,
// and the standard's own versions where the library has them. (Ranges
// algorithms are missing there too: the iterator ones are used instead.)
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gourd {

template <typename To, typename From>
constexpr To bitCast(const From& from) {
  return __builtin_bit_cast(To, from);
}

// The shortest text that reads back as `value`, as std::to_chars writes it
// (fixed or scientific, whichever is shorter; fixed on a tie).
std::string shortestText(double value);
// `text`, wholly, as a number, as std::from_chars reads it: no leading
// space or plus sign, no hexadecimal; nothing if out of range.
std::optional<double> parseDouble(std::string_view text);

// The versions made of printf and strtod, for a library without the
// standard's; compiled everywhere so that tests hold them to the standard's.
std::string shortestTextByPrintf(double value);
std::optional<double> parseDoubleByStrtod(std::string_view text);

}  // namespace gourd
