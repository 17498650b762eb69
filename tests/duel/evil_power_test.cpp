// Harry's evil power on its own: the spam, the falling shot, the rising buzz
// and the last picture it leaves.
#include <gtest/gtest.h>

#include <algorithm>

#include "duel/duel.h"
#include "duel_fixture.h"

namespace gourd::testing {
namespace {

// Plays the whole animation once before each test, then looks at what it left: the final screen,
// the pictures recorded at the screen clears, and the list of tones. The tests only read these
// records. The fixture is built anew for each test, so no tones or pictures carry over from
// another.
constexpr std::uint8_t kSection = 21;

class EvilPower : public ::testing::Test {
 protected:
  void SetUp() override {
    g.game.state.beanColour = "red";
    g.game.state.beanHitPoints = 10;
    g.game.state.harryHitPoints = 10;
    // A fatal failure here keeps the test body from running on a half-played animation.
    ASSERT_TRUE(g.run(evilPowerAnimation).returned);
  }
  HeadlessGame g;
};

TEST_F(EvilPower, LeavesThirtyEightSectionSignsOnRow11AndTheLightGreenMark) {
  const Screen& s = g.screen();
  int sections = 0;
  for (int row = 1; row <= Screen::kRows; ++row) {
    const std::string text = s.rowText(row);
    sections += static_cast<int>(std::count(text.begin(), text.end(), static_cast<char>(kSection)));
  }
  // The count takes in the whole screen and columns 18 to 55 are 38 cells, so the two checks
  // together rule out a stray sign elsewhere.
  EXPECT_EQ(sections, 38);
  for (int column = 18; column <= 55; ++column) {
    EXPECT_EQ(s.at(11, column).code, kSection) << column;
    EXPECT_EQ(s.at(11, column).colour, 10) << column;
  }
  struct MarkCell {
    int row;
    int column;
    std::string_view glyph;
  };
  for (const MarkCell& m : {MarkCell{10, 16, "█"}, MarkCell{10, 17, "▄"}, MarkCell{11, 17, "█"}, MarkCell{12, 16, "█"},
                            MarkCell{12, 17, "▀"}}) {
    EXPECT_EQ(textAt(s, m.row, m.column, 1), m.glyph) << m.row << "," << m.column;
    EXPECT_EQ(s.at(m.row, m.column).colour, 10) << m.row << "," << m.column;
  }
  // The rest of both fighters keeps its colours.
  EXPECT_EQ(textAt(s, 11, 8, 9), "▄▀███████");
  // substr counts from 0 and columns from 1: substr(7, 9) is columns 8 to 16, the cells read in
  // the line above.
  EXPECT_EQ(HeadlessGame::colours(s, 11).substr(7, 9), "444444444");
  EXPECT_EQ(textAt(s, 11, 56, 15), "█▄▄▄▄▄███▄▄▄▄▄█");
  EXPECT_EQ(HeadlessGame::colours(s, 11).substr(55, 15), std::string(15, 'd'));
  EXPECT_EQ(s.foreground(), 10);
  EXPECT_EQ(s.cursorRow(), 13);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(g.game.state.beanHitPoints, 10);
  EXPECT_EQ(g.game.state.harryHitPoints, 10);
}

// 1000 texts of 13 cells, six to a row: the last row holds the last four.
TEST_F(EvilPower, SpamsItsTextAThousandTimesInColours5To15) {
  const std::vector<Screen> clears = screensAt(g.recorder, "clearScreen");
  ASSERT_EQ(clears.size(), 2u);
  // The picture shows the screen as it was before that clear, which is why the second one still
  // holds the spam.
  const Screen& spam = clears[1];
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(textAt(spam, row, 1, 80), repeated("EVIL  POWER! ", 6) + "  ") << row;
  EXPECT_EQ(textAt(spam, 24, 1, 80), repeated("EVIL  POWER! ", 4) + std::string(28, ' '));
  for (int row = 1; row <= 24; ++row) {
    // Six texts take 78 cells; a seventh would not fit in the last two, so it starts the next row.
    // 1000 = 166 * 6 + 4 leaves 4 * 13 = 52 cells on row 24.
    const int printed = row < 24 ? 78 : 52;
    for (int column = 1; column <= printed; ++column) {
      EXPECT_GE(spam.at(row, column).colour, 5);
      EXPECT_LE(spam.at(row, column).colour, 15);
    }
  }
}

TEST_F(EvilPower, TheShotFallsByAHundredHertzATickAndTheBuzzRisesEightTimes) {
  const std::vector<ToneCall>& tones = g.recorder.tones;
  // The exact total keeps the indexes below in range and rules out extra tones.
  ASSERT_EQ(tones.size(), 38u + 72u);
  for (std::size_t i = 0; i < 38; ++i) {
    EXPECT_EQ(tones[i].hz, 5500.0 - 100.0 * static_cast<double>(i));
    EXPECT_EQ(tones[i].ticks, 1.0);
  }
  // The buzz is 8 sweeps of 9 tones: i % 9 climbs from 0 to 8, so a sweep goes from 100 to 500 Hz
  // and the tenth tone is back at 100.
  for (std::size_t i = 0; i < 72; ++i) {
    EXPECT_EQ(tones[38 + i].hz, 100.0 + 50.0 * static_cast<double>(i % 9));
    EXPECT_EQ(tones[38 + i].ticks, 0.5);
  }
}

}  // namespace
}  // namespace gourd::testing
