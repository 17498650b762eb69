// The print, line-end, scroll and zone rules of the screen at its edges.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/screen.h"

namespace gourd {
namespace {

// Drives a screen of 25 rows and 80 columns, both counted from 1, and reads back its cells and
// cursor. Filling column 80 does not move the cursor down at once: a line end stays pending, and
// the next print, line end or zone move settles it. Rows 1 to 24 scroll while row 25 stands still.
// The tests start from a reset screen, since many expect untouched cells to be blank.
Screen freshScreen() {
  Screen s;
  s.reset();
  return s;
}

// The line end uses up the pending one instead of adding to it; otherwise a full row would be
// followed by an empty one.
TEST(ScreenPrint, EightyCharactersAndALineEndMoveDownOneRow) {
  Screen s = freshScreen();
  s.print(std::string(80, 'x'));
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_TRUE(s.lineEndPending());
  s.lineEnd();
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.rowText(1), std::string(80, 'x'));
  EXPECT_EQ(s.rowText(2), std::string(80, ' '));
}

struct WrapCase {
  const char* name;
  int column;
  int length;
  int expectRow;  // where the text's first character lands
  int expectColumn;
  // googletest finds this operator through the type and prints the name when a case fails.
  friend std::ostream& operator<<(std::ostream& out, const WrapCase& c) { return out << c.name; }
};

class ScreenWrap : public ::testing::TestWithParam<WrapCase> {};

// A text moves down whole if it would run past column 80. From column 71, 10 characters end
// exactly at 80 and stay; 11 would need column 81, so they start at row 6, column 1. From column 1
// there is nothing to gain by moving, so even 100 characters start where they are.
TEST_P(ScreenWrap, LongTextStartsOnTheNextRowUnlessAtColumnOne) {
  const WrapCase& c = GetParam();
  Screen s = freshScreen();
  s.moveTo(5, c.column);
  s.print(std::string(static_cast<std::size_t>(c.length), 'a'));
  EXPECT_EQ(s.at(c.expectRow, c.expectColumn).code, 'a');
  if (c.expectRow == 6) {
    EXPECT_EQ(s.at(5, c.column).code, ' ') << "nothing may be left on the old row";
  }
}

INSTANTIATE_TEST_SUITE_P(Edges, ScreenWrap,
                         ::testing::Values(WrapCase{"fitsExactly", 71, 10, 5, 71}, WrapCase{"oneTooLong", 71, 11, 6, 1},
                                           WrapCase{"fromColumnOneNeverMoves", 1, 100, 5, 1},
                                           WrapCase{"lastColumn", 80, 1, 5, 80},
                                           WrapCase{"lastColumnTwo", 80, 2, 6, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenPrint, TextLongerThanARowFromColumnOneWrapsCharacterByCharacter) {
  Screen s = freshScreen();
  s.print(std::string(80, 'a') + "bc");
  EXPECT_EQ(s.at(1, 80).code, 'a');
  EXPECT_EQ(s.at(2, 1).code, 'b');
  EXPECT_EQ(s.at(2, 2).code, 'c');
  EXPECT_EQ(s.cursorColumn(), 3);
}

TEST(ScreenPrint, CharactersTakeTheColourInForce) {
  Screen s = freshScreen();
  s.setForeground(21);
  s.print("x");
  EXPECT_EQ(s.at(1, 1), (Cell{'x', 21}));
}

// Column 1 is lettered A to Y down the rows, so a letter tells which row it came from: B in row 1
// and X in row 23 show a shift of exactly one row.
TEST(ScreenScroll, LineEndFromRow24ScrollsRowsOneTo24AndKeepsRow25) {
  Screen s = freshScreen();
  for (int row = 1; row <= 25; ++row) s.put(row, 1, static_cast<std::uint8_t>('A' + row - 1));
  s.moveTo(24, 10);
  s.lineEnd();
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.at(1, 1).code, 'B');
  EXPECT_EQ(s.at(23, 1).code, 'X');
  EXPECT_EQ(s.at(24, 1).code, ' ');
  EXPECT_EQ(s.at(25, 1).code, 'Y');
}

// The cursor leaves row 25 for good: the same 24 rows scroll, and the next text goes to row 24,
// not over the fixed row.
TEST(ScreenScroll, LineEndFromRow25ScrollsTooAndGoesToRow24) {
  Screen s = freshScreen();
  s.put(25, 5, 'z');
  s.put(2, 1, 'q');
  s.moveTo(25, 5);
  s.lineEnd();
  EXPECT_EQ(s.cursorRow(), 24);
  EXPECT_EQ(s.at(1, 1).code, 'q');
  EXPECT_EQ(s.at(25, 5).code, 'z');
}

// The first 80 characters fill row 24 without scrolling; the 81st pushes that full row up to 23
// and lands in column 1 of the emptied row.
TEST(ScreenScroll, PrintingPastColumn80OnRow24Scrolls) {
  Screen s = freshScreen();
  s.put(1, 1, 'T');
  s.moveTo(24, 1);
  s.print(std::string(81, 'w'));
  EXPECT_EQ(s.at(1, 1).code, ' ') << "row 1 scrolled away";
  EXPECT_EQ(s.rowText(23), std::string(80, 'w'));
  EXPECT_EQ(s.at(24, 1).code, 'w');
  EXPECT_EQ(s.at(24, 2).code, ' ');
}

struct ZoneCase {
  int from;
  int expectRow;
  int expectColumn;
  friend std::ostream& operator<<(std::ostream& out, const ZoneCase& c) { return out << "from column " << c.from; }
};

class ScreenZone : public ::testing::TestWithParam<ZoneCase> {};

// Zones are 14 columns wide and start at 1, 15, 29, 43 and 57. The next start would be 71, with
// only 10 columns left, so from column 57 on the move ends the line.
TEST_P(ScreenZone, MovesToTheNextZoneOrEndsTheLine) {
  const ZoneCase& c = GetParam();
  Screen s = freshScreen();
  s.moveTo(3, c.from);
  s.nextZone();
  EXPECT_EQ(s.cursorRow(), c.expectRow);
  EXPECT_EQ(s.cursorColumn(), c.expectColumn);
}

INSTANTIATE_TEST_SUITE_P(Zones, ScreenZone,
                         ::testing::Values(ZoneCase{1, 3, 15}, ZoneCase{14, 3, 15}, ZoneCase{15, 3, 29},
                                           ZoneCase{30, 3, 43}, ZoneCase{56, 3, 57}, ZoneCase{57, 4, 1},
                                           ZoneCase{70, 4, 1}, ZoneCase{80, 4, 1}));

// The return value is the number of blanks written: from column 1 to the zone at 15 that is 14,
// and column 15 itself is not touched.
TEST(ScreenZone, WritesBlanksInTheColourInForceUpToTheZone) {
  Screen s = freshScreen();
  for (int c = 1; c <= 20; ++c) s.put(1, c, '#');
  s.setForeground(7);
  s.moveTo(1, 1);
  EXPECT_EQ(s.nextZone(), 14);
  for (int c = 1; c <= 14; ++c) EXPECT_EQ(s.at(1, c), (Cell{' ', 7})) << c;
  EXPECT_EQ(s.at(1, 15).code, '#');
}

TEST(ScreenZone, APendingLineEndEndsTheLine) {
  Screen s = freshScreen();
  s.print(std::string(80, 'x'));
  s.nextZone();
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(ScreenClear, BlanksEveryCellAndHomesTheCursorButKeepsColours) {
  Screen s = freshScreen();
  s.setForeground(4);
  s.setBackground(1);
  s.print("hello");
  s.clear();
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.rowText(row), std::string(80, ' '));
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.foreground(), 4);
  EXPECT_EQ(s.background(), 1);
}

}  // namespace
}  // namespace gourd
