// The time of day the game reads, and the speaker's units of time.
#pragma once

namespace gourd {

inline constexpr double kSecondsPerDay = 86400.0;
inline constexpr double kTicksPerSecond = 18.2;
// playTone lengths are whole 1/22 ticks.
inline constexpr double kToneStepsPerTick = 22.0;

// Seconds since midnight, cut to hundredths, wrapped at midnight, in single
// precision, from a time of day given in seconds.
float timeOfDayReading(double secondsSinceMidnight);

// A playTone length in ticks rounded to whole 1/22 ticks (halves to even),
// in seconds.
double toneSeconds(double ticks);

}  // namespace gourd
