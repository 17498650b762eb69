// The steady clock as a time source.
#include "frontends/live/time_source.h"

namespace gourd::live {

namespace {

class SteadyTime : public TimeSource {
 public:
  Clock::time_point now() override { return Clock::now(); }
};

}  // namespace

TimeSource& steadyTime() {
  static SteadyTime time;
  return time;
}

}  // namespace gourd::live
