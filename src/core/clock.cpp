// Time of day and tone lengths.
#include "core/clock.h"

#include <cmath>

#include "core/text_rules.h"

namespace gourd {

float timeOfDayReading(double secondsSinceMidnight) {
  double t = std::fmod(secondsSinceMidnight, kSecondsPerDay);
  // fmod keeps the sign: -1 becomes 86399.
  if (t < 0) t += kSecondsPerDay;
  // The small nudge keeps 0.29, which times 100 falls just under 29, from being cut to 28.
  const double hundredths = std::floor(t * 100.0 + 1e-6);
  return static_cast<float>(std::fmod(hundredths, kSecondsPerDay * 100.0) / 100.0);
}

double toneSeconds(double ticks) {
  // Half a tick is 11 steps, about 0.0275 seconds.
  const int steps = roundHalfEven(ticks * kToneStepsPerTick);
  return steps / kToneStepsPerTick / kTicksPerSecond;
}

}  // namespace gourd
