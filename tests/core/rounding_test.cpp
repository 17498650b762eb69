// How a real value becomes an integer: to the nearest, an exact half to the
// even neighbour, in an int or in 64 bits.
#include <gtest/gtest.h>

#include <cstdint>

#include "core/text_rules.h"

namespace gourd {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourEverythingElseToTheNearest) {
  struct Case {
    double value;
    int rounded;
  };
  const Case cases[] = {
      // exact halves
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {9.5, 10},
      {11.5, 12},
      {12.5, 12},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      // either side of a half, and whole numbers
      {0.49999, 0},
      {0.50001, 1},
      {36.4, 36},
      {36.6, 37},
      {440.7, 441},
      {-0.4, 0},
      {-2.6, -3},
      {12.0, 12},
      {-3.0, -3},
  };
  for (const Case& c : cases) EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

TEST(RoundHalfEven, SampleCountsBeyondAnIntKeepTheRule) {
  struct Case {
    double value;
    std::int64_t rounded;
  };
  const Case cases[] = {
      {4294967296.5, 4294967296},
      {4294967297.5, 4294967298},
      {4294967296.7, 4294967297},
      {-4294967297.5, -4294967298},
  };
  for (const Case& c : cases) EXPECT_EQ(roundHalfEven<std::int64_t>(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace gourd
