// The sound's unit of time: samples at 48000 a second, counted from the
// start of the program, and seconds turned into them.
#pragma once

#include <cmath>
#include <cstdint>

namespace gourd {

inline constexpr int kSampleRate = 48000;

// The nearest integer, an exact half going to the even neighbour, in 64
// bits: sample counts of a long game outgrow an int.
inline std::int64_t roundHalfEven64(double exact) {
  const double down = std::floor(exact);
  const double diff = exact - down;
  double result = down;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(down, 2.0) != 0.0)) result = down + 1.0;
  return static_cast<std::int64_t>(result);
}

// The sample at `seconds` since the start.
inline std::int64_t toSamples(double seconds) { return roundHalfEven64(seconds * kSampleRate); }

}  // namespace gourd
