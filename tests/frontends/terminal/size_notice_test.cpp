// The too-small notice names the size that would show the screen now.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontends/terminal/size_notice.h"

namespace gourd::terminal {
namespace {

// Checks that a window size is judged fit or unfit, and that the notice for the same size holds a
// given phrase. A case's columns, lines and bottom-row flag go to both screenFits and sizeNotice,
// whose lines are then joined and searched. The notice is asked for even where the screen fits, as
// at 80 x 24 with a blank bottom row.
struct NoticeCase {
  const char* name;
  int columns;
  int lines;
  bool bottomRowBlank;
  bool fits;
  std::string says;  // in the notice, its lines joined by blanks
};

void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

class Notice : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(Notice, NamesTheSizeThatWouldPlay) {
  const NoticeCase& c = GetParam();
  EXPECT_EQ(screenFits(c.columns, c.lines, c.bottomRowBlank), c.fits);
  std::string joined;
  for (const std::string& line : sizeNotice(c.columns, c.lines, c.bottomRowBlank)) {
    EXPECT_LE(static_cast<int>(line.size()), c.columns) << line;
    // The phrase may be broken over lines, so they are joined first: at 20 columns the 44
    // characters of "Enlarge the window, or press Ctrl+C to quit." need at least three.
    joined += (joined.empty() ? "" : " ") + line;
  }
  EXPECT_NE(joined.find(c.says), std::string::npos) << joined;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, Notice,
    ::testing::Values(
        NoticeCase{"SmallWithTheBottomRowBlank", 70, 20, true, false, "at least 80 x 24 (80 x 25 once its bottom row"},
        NoticeCase{"SmallWithTheBottomRowUsed", 70, 20, false, false, "at least 80 x 25; this one is 70 x 20."},
        NoticeCase{"NarrowWithTheBottomRowBlank", 79, 25, true, false, "at least 80 x 24"},
        NoticeCase{"TwentyFourRowsWithTheBottomRowUsed", 80, 24, false, false,
                   "24 rows do while the bottom row is blank"},
        NoticeCase{"TwentyFourRowsWithTheBottomRowBlank", 80, 24, true, true, "this one is 80 x 24."},
        NoticeCase{"TooNarrowToSayItOnOneLine", 20, 30, true, false, "Enlarge the window, or press Ctrl+C to quit."}),
    [](const ::testing::TestParamInfo<NoticeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd::terminal
