// The random generator, its reseed from the clock, and the clock's reading.
#include <gtest/gtest.h>

#include "core/clock.h"
#include "core/random.h"

namespace gourd {
namespace {

// Checks the generator's sequence and reseeding, then two plain functions that turn seconds into a
// clock reading and ticks into a tone length. Drawing and reseeding both work on one state inside
// the generator, so the order of calls decides the numbers.
TEST(RandomGenerator, FirstThreeFractionsFromTheStartState) {
  RandomGenerator r;
  EXPECT_NEAR(r.fraction(), 0.7055475, 5e-8);
  EXPECT_NEAR(r.fraction(), 0.5334240, 5e-8);
  EXPECT_NEAR(r.fraction(), 0.5795186, 5e-8);
}

TEST(RandomGenerator, FractionsStayBelowOne) {
  RandomGenerator r;
  for (int i = 0; i < 100000; ++i) {
    const float f = r.fraction();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
  }
}

// As a double 43200 is 0x40E5180000000000, and its top two 16-bit words give 0x40E5 ^ 0x1800 =
// 0x58E5, the new middle bytes; EF stays.
TEST(RandomGenerator, NoonReseedPutsItsBitsInTheMiddleAndKeepsTheLowByte) {
  RandomGenerator r;
  r.setState(0xABCDEF);
  r.reseed(43200.0f);
  EXPECT_EQ(r.state(), 0x58E5EFu);
}

// Both reseeds get the same value, so the difference has to come from the state the first draw
// left behind.
TEST(RandomGenerator, DrawsAfterReseedsWithinOneClockReadingStillDiffer) {
  RandomGenerator r;
  r.reseed(100.5f);
  const float first = r.fraction();
  r.reseed(100.5f);
  EXPECT_NE(r.fraction(), first);
}

struct ClockCase {
  double seconds;
  float reading;
};

TEST(ClockReading, HundredthsSinglePrecisionWrappingAtMidnight) {
  const ClockCase cases[] = {
      {43200.0, 43200.0f}, {43200.999, 43200.99f}, {86399.995, 86399.99f},
      {86400.0, 0.0f},     {86400.25, 0.25f},      {0.004, 0.0f},
  };
  for (const ClockCase& c : cases) EXPECT_FLOAT_EQ(timeOfDayReading(c.seconds), c.reading) << c.seconds;
}

struct LengthCase {
  double ticks;
  double steps;  // whole 1/22 ticks after rounding
};

// For example, 0.4 ticks is 8.8 steps, rounded to 9, and 0.02 ticks is 0.44 steps, which leaves a
// tone of no length.
TEST(ToneLength, RoundsToWhole22ndsOfATickHalvesToEven) {
  const LengthCase cases[] = {{1, 22},       {0.1, 2},   {0.4, 9},  {0.5, 11}, {7, 154},
                              {0.5 / 22, 0}, {0.75, 16}, {0.25, 6}, {0.02, 0}};  // 16.5 -> 16, 5.5 -> 6
  for (const LengthCase& c : cases) EXPECT_NEAR(toneSeconds(c.ticks), c.steps / 22.0 / 18.2, 1e-12) << c.ticks;
  EXPECT_NEAR(toneSeconds(0.1), 0.005, 0.0002);
  EXPECT_NEAR(toneSeconds(7), 0.385, 0.001);
}

}  // namespace
}  // namespace gourd
