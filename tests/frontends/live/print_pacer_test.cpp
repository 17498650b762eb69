// The display's pace on a simulated clock: printing costs its time on
// average however the caller's pauses fall, idleness is not saved up, and
// what the caller was let off is not owed later.
#include <gtest/gtest.h>

#include <ostream>

#include "frontends/live/print_pacer.h"

namespace gourd::live {
namespace {

struct PaceCase {
  const char* name;
  int cellsPerPrint;
  double oversleep;  // each pause runs this much longer than asked
};

// Test names and failures show the case by its name.
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class Pacing : public ::testing::TestWithParam<PaceCase> {};

TEST_P(Pacing, CostsItsTimeOnAverage) {
  const PaceCase& c = GetParam();
  PrintPacer pacer;
  constexpr int kCells = 10000;
  double now = 100.0;
  const double start = now;
  int printed = 0;
  while (printed < kCells) {
    const double until = pacer.printed(c.cellsPerPrint, now);
    printed += c.cellsPerPrint;
    if (until > now) now = until + c.oversleep;
  }
  EXPECT_NEAR(now - start, kCells * PrintPacer::kSecondsPerCell, PrintPacer::kCredit + c.oversleep + 0.002);
}

INSTANTIATE_TEST_SUITE_P(Callers, Pacing,
                         ::testing::Values(PaceCase{"OneCellExactSleeper", 1, 0}, PaceCase{"NameSpam", 11, 0.001},
                                           PaceCase{"WholeRowsLateSleeper", 80, 0.003},
                                           PaceCase{"LongTextsVeryLate", 400, 0.015}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

TEST(PrintPacer, AnIdleDisplayGivesNoMoreThanItsCredit) {
  PrintPacer pacer;
  EXPECT_EQ(pacer.printed(10, 5.0), 5.0);
  // Ten seconds later, a long text: only the credit is free.
  const double until = pacer.printed(1000, 15.0);
  EXPECT_NEAR(until, 15.0 + 1000 * PrintPacer::kSecondsPerCell - PrintPacer::kCredit, 1e-9);
}

TEST(PrintPacer, WhatWasLetOffIsNotOwedLater) {
  PrintPacer pacer;
  EXPECT_NEAR(pacer.printed(500, 1.0), 1.0 - PrintPacer::kCredit + 500 * PrintPacer::kSecondsPerCell, 1e-9);
  pacer.forgiveAfter(1.01);
  // At 1.01 only the new cell is owed, too little to wait for.
  EXPECT_EQ(pacer.printed(1, 1.01), 1.01);
  EXPECT_NEAR(pacer.printed(100, 1.01), 1.01 + 101 * PrintPacer::kSecondsPerCell, 1e-9);
}

TEST(PrintPacer, ClearingIsFree) {
  PrintPacer pacer;
  EXPECT_EQ(pacer.printed(0, 1.0), 1.0);
  EXPECT_EQ(pacer.printed(0, 1.0), 1.0);
}

}  // namespace
}  // namespace gourd::live
