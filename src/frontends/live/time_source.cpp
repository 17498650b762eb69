// The steady clock as a time source.
#include "frontends/live/time_source.h"

namespace gourd::live {

namespace {

class SteadyTime : public TimeSource {
 public:
  Clock::time_point now() override { return Clock::now(); }
};

}  // namespace

// Never destroyed: the audio thread reads it until the process ends, and a
// library's exit (the display's, when it is lost) destroys statics while that
// thread still runs, before the recording's stop line is written.
TimeSource& steadyTime() {
  static SteadyTime* const time = new SteadyTime;
  return *time;
}

}  // namespace gourd::live
