// The picture a test expects, built from texts at their places, and the
// recorded runs of the powers that the tests compare with it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "support/headless_game.h"

namespace gourd::testing {

// 25 rows of 80 cells, blank and black as a cleared screen is.
class ExpectedScreen {
 public:
  ExpectedScreen();

  // A UTF-8 text from `column` on, in `colour`, like moveCursor and printLine.
  ExpectedScreen& put(int row, int column, std::string_view utf8, int colour);
  // The same character `count` times from `column` on.
  ExpectedScreen& repeat(int row, int column, std::string_view utf8Character, int count, int colour);
  ExpectedScreen& bean(int column, int colour, bool openFace = false);
  ExpectedScreen& spleen(int column, int colour);

  const std::string& cell(int row, int column) const { return cells_[row - 1][column - 1]; }
  std::string colours(int row) const;

 private:
  std::array<std::array<std::string, 80>, 25> cells_;
  std::array<std::string, 25> colours_;
};

// Every row of `shown`, text and colours, against `expected`; the cells
// for which `masked(row, column)` holds are left out.
void expectScreen(const Screen& shown, const ExpectedScreen& expected,
                  bool (*masked)(int row, int column) = nullptr);

// The spam texts whose spam filled the screen just before a clearScreen,
// in the order they were shown.
std::vector<std::string> spamShown(const Recorder& recorder);

inline constexpr std::string_view kCyan = "cyan";  // bean colour 3, used by no power
inline constexpr int kCyanColour = 3;

}  // namespace gourd::testing
