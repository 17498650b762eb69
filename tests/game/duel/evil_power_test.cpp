// Harry's evil power on its own: the spam, the falling shot, the rising buzz
// and the last picture it leaves.
#include <gtest/gtest.h>

#include "duel_fixture.h"
#include "game/duel/duel.h"
#include "game/sprites/expected_sprites.h"
#include "support/expected_screen.h"

namespace gourd::testkit {
namespace {

class EvilPower : public ::testing::Test {
 protected:
  void SetUp() override {
    g.game.state.beanColour = "red";
    g.game.state.beanHitPoints = 10;
    g.game.state.harryHitPoints = 10;
    ASSERT_TRUE(g.run(evilPowerAnimation).returned);
  }
  HeadlessGame g;
};

// The whole screen: both fighters, the shot's trail from column 55 to 18
// (over the bean's rightmost cell) and the mark over the bean's right edge.
TEST_F(EvilPower, LeavesThirtyEightSectionSignsOnRow11AndTheLightGreenMark) {
  ExpectedScreen expected;
  paintBean(expected, {.colour = 4});
  paintSpleen(expected, {});
  expected.put(11, 18, repeat("§", 38), 10);
  expected.put(10, 16, "█▄", 10);
  expected.put(11, 17, "█", 10);
  expected.put(12, 16, "█▀", 10);
  expectRows(g.screen(), expected);
  EXPECT_EQ(g.screen().foreground(), 10);
  EXPECT_EQ(g.screen().cursorRow(), 13);
  EXPECT_EQ(g.screen().cursorColumn(), 1);
  EXPECT_EQ(g.game.state.beanHitPoints, 10);
  EXPECT_EQ(g.game.state.harryHitPoints, 10);
}

// 1000 texts of 13 cells, six to a row: the last row holds the last four.
TEST_F(EvilPower, SpamsItsTextAThousandTimesInColours5To15) {
  const std::vector<Screen> clears = screensAt(g.recorder, "clearScreen");
  ASSERT_EQ(clears.size(), 2u);
  const Screen& spam = clears[1];
  for (int row = 1; row <= 23; ++row) EXPECT_EQ(textAt(spam, row, 1, 80), repeat("EVIL  POWER! ", 6) + "  ") << row;
  EXPECT_EQ(textAt(spam, 24, 1, 80), repeat("EVIL  POWER! ", 4) + std::string(28, ' '));
  for (int row = 1; row <= 24; ++row) {
    const int printed = row < 24 ? 78 : 52;
    for (int column = 1; column <= printed; ++column) {
      EXPECT_GE(spam.at(row, column).colour, 5);
      EXPECT_LE(spam.at(row, column).colour, 15);
    }
  }
}

TEST_F(EvilPower, TheShotFallsByAHundredHertzATickAndTheBuzzRisesEightTimes) {
  const std::vector<ToneCall>& tones = g.recorder.tones;
  ASSERT_EQ(tones.size(), 38u + 72u);
  for (std::size_t i = 0; i < 38; ++i) {
    EXPECT_EQ(tones[i].hz, 5500.0 - 100.0 * static_cast<double>(i));
    EXPECT_EQ(tones[i].ticks, 1.0);
  }
  for (std::size_t i = 0; i < 72; ++i) {
    EXPECT_EQ(tones[38 + i].hz, 100.0 + 50.0 * static_cast<double>(i % 9));
    EXPECT_EQ(tones[38 + i].ticks, 0.5);
  }
}

}  // namespace
}  // namespace gourd::testkit
