// A screen as a test expects it: painted from UTF-8 texts (read as key
// scripts are, so without braces) in given colours, then compared with the
// game's screen whole row by whole row, text and colour together, so that a
// stray cell anywhere in a row shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/cp437.h"
#include "core/screen.h"
#include "record/transcript.h"
#include "support/headless_game.h"

namespace gourd::testkit {

inline std::string repeat(std::string_view utf8, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += utf8;
  return out;
}

class ExpectedScreen {
 public:
  // A cleared screen: blanks of colour 0.
  ExpectedScreen()
      : codes_(Screen::kRows, std::string(Screen::kColumns, ' ')),
        colours_(Screen::kRows, std::string(Screen::kColumns, '0')) {}

  // `utf8` from (row, column) on, in `colour`; it must fit inside the row.
  void put(int row, int column, std::string_view utf8, int colour) {
    const std::string codes = cp437(utf8);
    ASSERT_LE(column - 1 + static_cast<int>(codes.size()), Screen::kColumns) << "row " << row << ": " << utf8;
    auto& text = codes_[static_cast<std::size_t>(row - 1)];
    auto& colours = colours_[static_cast<std::size_t>(row - 1)];
    for (std::size_t i = 0; i < codes.size(); ++i) {
      text[static_cast<std::size_t>(column - 1) + i] = codes[i];
      colours[static_cast<std::size_t>(column - 1) + i] = colourDigit(colour);
    }
  }

  std::string text(int row) const { return cp437ToUtf8(codes_[static_cast<std::size_t>(row - 1)]); }
  std::string colours(int row) const { return colours_[static_cast<std::size_t>(row - 1)]; }

 private:
  std::vector<std::string> codes_;
  std::vector<std::string> colours_;
};

// Rows `first` to `last` of `actual` against `expected`, text and colours.
inline void expectRows(const Screen& actual, const ExpectedScreen& expected, int first = 1, int last = Screen::kRows) {
  for (int row = first; row <= last; ++row) {
    EXPECT_EQ(HeadlessGame::text(actual, row), expected.text(row)) << "text of row " << row;
    EXPECT_EQ(HeadlessGame::colours(actual, row), expected.colours(row)) << "colours of row " << row;
  }
}

}  // namespace gourd::testkit
