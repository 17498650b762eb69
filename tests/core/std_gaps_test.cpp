// The number conversions a library without the standard's floating-point
// to_chars and from_chars falls back on give what the standard's give.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "core/std_gaps.h"

namespace gourd {
namespace {

// Holds the fallback conversions against std::to_chars and std::from_chars, so it needs a library
// that has the floating-point forms of both. The two helpers wrap the standard calls in the shape
// the fallbacks have: text out, or a value that may be absent. Fixed edge cases come first, then
// random numbers from a fixed seed, which makes a failure repeatable.
std::string standardText(double value) {
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating null; the end comes from result.ptr.
  return std::string(text, result.ptr);
}

std::optional<double> standardParse(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars succeeds on a good beginning alone: "12a" gives 12 and stops at the a. Only a text
  // read to its end counts.
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

TEST(StdGaps, ShortestTextByPrintfIsTheStandardsForTheGamesNumbersAndTheEdges) {
  // The shorter of plain and exponent form wins, and plain wins a tie: 0.001 stays as it is beside
  // 1e-03, but 0.0001 becomes 1e-04.
  const double cases[] = {
      0.0,
      -0.0,
      1.0,
      -1.0,
      0.1,
      2.85,
      0.054945054945054944,
      1.0 / 3,
      440.0,
      36.4,
      1193180.0 / 2712,
      100.0,
      1e5,
      123456.0,
      1e15,
      1e16,
      1.5e17,
      1e21,
      1e22,
      1.2345678901234567e20,
      0.001,
      1e-4,
      1.5e-5,
      1e-7,
      5e-324,
      std::numeric_limits<double>::max(),
      std::numeric_limits<double>::min(),
      std::numeric_limits<double>::infinity(),
      -std::numeric_limits<double>::infinity(),
      9007199254740993.0,
  };
  for (const double value : cases) EXPECT_EQ(shortestTextByPrintf(value), standardText(value)) << standardText(value);
}

TEST(StdGaps, ShortestTextByPrintfIsTheStandardsForRandomTimesAndDoubles) {
  std::mt19937_64 random(20261226);
  std::uniform_real_distribution<double> times(0, 4000);
  for (int i = 0; i < 20000; ++i) {
    const double time = std::round(times(random) * 48000) / 48000;
    ASSERT_EQ(shortestTextByPrintf(time), standardText(time));
    // Random bits reach exponents that the times above never do.
    const double any = bitCast<double>(random());
    if (std::isnan(any)) continue;
    ASSERT_EQ(shortestTextByPrintf(any), standardText(any));
  }
}

TEST(StdGaps, ParseDoubleByStrtodTakesAndRefusesWhatTheStandardDoes) {
  const char* const cases[] = {
      "0",  "12", "2.85", "-1.5", ".5", "5.", "1e3",   "1E-3", "86399.99", "inf", "-infinity", "nan", "",    " 1",
      "1 ", "+1", "-",    ".",    "e3", "1e", "0x1p3", "0X10", "1,5",      "12a", "1e999",     "abc", "--1", "-.5",
  };
  for (const char* text : cases) {
    const auto expected = standardParse(text);
    const auto got = parseDoubleByStrtod(text);
    ASSERT_EQ(got.has_value(), expected.has_value()) << '"' << text << '"';
    // A NaN is unequal even to itself, so for "nan" it is enough that both sides gave a value.
    if (expected && !std::isnan(*expected)) {
      EXPECT_EQ(*got, *expected) << text;
    }
  }
}

TEST(StdGaps, BitCastKeepsEveryBit) {
  EXPECT_EQ(bitCast<std::uint64_t>(1.0), 0x3FF0000000000000u);
  EXPECT_EQ(bitCast<double>(std::uint64_t{0xC000000000000000u}), -2.0);
}

}  // namespace
}  // namespace gourd
