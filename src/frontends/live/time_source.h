// Where the live platform and the audio timeline read the time: the steady
// clock, or in tests a clock that moves only when the test moves it, so
// that whole games run through the live platform in a moment.
#pragma once

#include <chrono>

namespace gourd::live {

class TimeSource {
 public:
  using Clock = std::chrono::steady_clock;

  virtual ~TimeSource() = default;
  virtual Clock::time_point now() = 0;
};

// The steady clock.
TimeSource& steadyTime();

}  // namespace gourd::live
