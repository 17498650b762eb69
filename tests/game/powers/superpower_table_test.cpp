// The superpower dispatch: which power each index runs, what it does to the
// hit points, that other indexes do nothing, and the name spam they share.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/powers/powers.h"
#include "power_runs.h"

namespace gourd::testkit {
namespace {

// One case of the dispatch: the index set in the game, the single spam text its power must show,
// and both hit points before and after. PrintTo makes a failing case read as its index and text.
struct DispatchCase {
  int index;
  const char* spam;
  int harryBefore;
  int beanBefore;
  int harryAfter;
  int beanAfter;
  friend void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.index << " " << c.spam; }
};

// The spam tells powers apart where hit points cannot: indexes 0 and 1 both take 3 from Harry, 7
// to 9 each take 6, and 6 changes nothing. Blanks in the texts count, because spamShown compares a
// full row of 80 cells. Index 4 moves points across: Harry goes from 20 to 17, the bean from 10 to
// 13.
const DispatchCase kDispatch[] = {
    {0, "SUGARLIPS! ", 20, 10, 17, 10},
    {1, "WATERNOSE! ", 20, 10, 17, 10},
    {2, " FLATULENCE! ", 20, 10, 16, 10},
    {3, "THIRD EYE! ", 20, 10, 16, 10},
    {4, "VAMPIRISM! ", 20, 10, 17, 13},
    {5, "LAVA BREATH! ", 20, 10, 15, 10},
    {6, "ATTRACTIVENESS! ", 20, 10, 20, 10},
    {7, "FROG TONGUE! ", 20, 10, 14, 10},
    {8, " WEIRD  BIRTHMARK! ", 20, 10, 14, 10},
    {9, "SPACE-AGE  GLASSES! ", 20, 10, 14, 10},
    // Nothing bounds the changes: Harry goes below 0, the bean above any start.
    {4, "VAMPIRISM! ", 2, 100, -1, 103},
    {9, "SPACE-AGE  GLASSES! ", -3, 1, -9, 1},
};

class Dispatch : public ::testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, RunsThePowerOfTheIndexAndChangesItsHitPoints) {
  const DispatchCase& c = GetParam();
  HeadlessGame g;
  g.game.state.powerIndex = static_cast<std::int16_t>(c.index);
  g.game.state.harryHitPoints = static_cast<std::int16_t>(c.harryBefore);
  g.game.state.beanHitPoints = static_cast<std::int16_t>(c.beanBefore);
  ASSERT_TRUE(g.run(useSuperpower).returned);
  // The list must hold exactly one text, so a second power's spam, or the same spam standing at
  // two clears, fails just as a missing one does.
  EXPECT_EQ(spamShown(g.recorder), std::vector<std::string>{c.spam});
  EXPECT_EQ(g.game.state.harryHitPoints, c.harryAfter);
  EXPECT_EQ(g.game.state.beanHitPoints, c.beanAfter);
}

INSTANTIATE_TEST_SUITE_P(Superpowers, Dispatch, ::testing::ValuesIn(kDispatch));

class OutOfRange : public ::testing::TestWithParam<int> {};

TEST_P(OutOfRange, ChangesNothingAtAll) {
  HeadlessGame g;
  GameState& s = g.game.state;
  s.powerIndex = static_cast<std::int16_t>(GetParam());
  s.harryHitPoints = 15;
  s.beanHitPoints = 9;
  // Text on the screen and a cursor away from the corner let a clear, a print or a cursor move
  // show up against the copy taken next.
  g.console.moveCursor(5, 7);
  g.console.printText("left alone");
  const Screen before = g.screen();
  // A random draw that leaves no mark on the screen still changes this state.
  const std::uint32_t randomBefore = g.console.random().state();

  ASSERT_TRUE(g.run(useSuperpower).returned);
  for (int row = 1; row <= Screen::kRows; ++row) {
    EXPECT_EQ(g.text(row), HeadlessGame::text(before, row));
    EXPECT_EQ(g.colours(row), HeadlessGame::colours(before, row));
  }
  EXPECT_EQ(g.screen().cursorRow(), before.cursorRow());
  EXPECT_EQ(g.screen().cursorColumn(), before.cursorColumn());
  EXPECT_TRUE(g.recorder.screens.empty());
  EXPECT_TRUE(g.recorder.tones.empty());
  EXPECT_TRUE(g.recorder.tunes.empty());
  EXPECT_EQ(g.console.random().state(), randomBefore);
  EXPECT_EQ(s.harryHitPoints, 15);
  EXPECT_EQ(s.beanHitPoints, 9);
}

// 10 and -1 lie just outside the valid indexes 0 to 9; the other two are the ends of the 16-bit
// range.
INSTANTIATE_TEST_SUITE_P(Superpowers, OutOfRange, ::testing::Values(10, -1, 32767, -32768));

// Texts never split across rows, so every row holds whole texts; after 1000
// of them the screen has scrolled and the last row holds the remainder.
TEST(NameSpam, PrintsItsTextAThousandTimesInColoursFrom5To15) {
  std::set<int> coloursSeen;
  for (const Superpower& power : kSuperpowers) {
    SCOPED_TRACE(std::string(power.spamText));
    HeadlessGame g;
    spamName(g.game, power.spamText);
    const int length = static_cast<int>(power.spamText.size());
    const int perRow = 80 / length;
    // "SUGARLIPS! " has 11 characters, so 7 fit a row and 1000 % 7 leaves 6 for the last.
    // "ATTRACTIVENESS! " has 16, so 5 fit and the remainder is 0, which means a full last row of
    // 5, not an empty one.
    const int lastRow = 1000 % perRow == 0 ? perRow : 1000 % perRow;
    for (int row = 1; row <= 24; ++row) {
      const int texts = row == 24 ? lastRow : perRow;
      std::string expected;
      for (int n = 0; n < texts; ++n) expected += power.spamText;
      expected.resize(80, ' ');
      EXPECT_EQ(g.text(row), expected) << "row " << row;
      for (int n = 0; n < texts; ++n) {
        // Columns count from 1: with 11 characters, text n = 2 covers columns 23 to 33. Its first
        // cell gives the colour that the whole text must share.
        const int colour = g.screen().at(row, n * length + 1).colour;
        EXPECT_GE(colour, 5);
        EXPECT_LE(colour, 15);
        coloursSeen.insert(colour);
        for (int column = n * length + 1; column <= (n + 1) * length; ++column)
          EXPECT_EQ(g.screen().at(row, column).colour, colour) << "row " << row << ", column " << column;
      }
    }
    EXPECT_EQ(g.text(25), std::string(80, ' '));

    RandomGenerator thousandDraws;
    for (int n = 0; n < 1000; ++n) thousandDraws.fraction();
    EXPECT_EQ(g.console.random().state(), thousandDraws.state()) << "one colour drawn per text";
    EXPECT_TRUE(g.recorder.tones.empty());
  }
  // The range checks alone would also pass a narrower spread, so both end colours must have turned
  // up somewhere among the powers.
  EXPECT_TRUE(coloursSeen.contains(5));
  EXPECT_TRUE(coloursSeen.contains(15));
}

}  // namespace
}  // namespace gourd::testkit
