// The two small rules the whole game shares: how typed answers are
// upper-cased and how a real value becomes an integer.
#pragma once

#include <cmath>
#include <concepts>
#include <string>
#include <string_view>

namespace gourd {

// Only the letters a to z change; every other code stays as it is.
inline std::string upperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Nearest integer, an exact half going to the even neighbour (2.5 gives 2).
// Screen places, colours and tones are ints; sample counts of a long game
// outgrow one and ask for 64 bits.
template <std::integral Integer = int>
Integer roundHalfEven(double value) {
  const double down = std::floor(value);
  const double diff = value - down;
  double result = down;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0.0)) result = down + 1.0;
  return static_cast<Integer>(result);
}

}  // namespace gourd
