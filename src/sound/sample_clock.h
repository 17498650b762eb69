// The sound's unit of time: samples at 48000 a second, counted from the
// start of the program, and seconds turned into them.
#pragma once

#include <cstdint>

#include "core/text_rules.h"

namespace gourd {

inline constexpr int kSampleRate = 48000;

// The sample at `seconds` since the start.
inline std::int64_t toSamples(double seconds) { return roundHalfEven<std::int64_t>(seconds * kSampleRate); }

}  // namespace gourd
