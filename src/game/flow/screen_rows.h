// Whole 80-column rows for the boxed screens (title box, battle frames),
// built once at compile time from an edge and a fill, and printed in runs.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/console.h"
#include "core/screen.h"

namespace gourd {

using ScreenRow = std::array<char, Screen::kColumns>;

// `edge` at the left end, its mirror at the right end, `fill` in between.
consteval ScreenRow edgedRow(std::string_view edge, std::string_view fill) {
  ScreenRow row{};
  row.fill(fill[0]);
  for (std::size_t i = 0; i < edge.size(); ++i) {
    row[i] = edge[i];
    row[row.size() - 1 - i] = edge[i];
  }
  return row;
}

constexpr std::string_view textOf(const ScreenRow& row) { return {row.data(), row.size()}; }

// One row text printed `count` times, one under the other.
struct RowRun {
  std::string_view text;
  int count;
};

inline void printRun(Console& con, const RowRun& run) {
  for (int i = 0; i < run.count; ++i) con.printLine(run.text);
}

}  // namespace gourd
