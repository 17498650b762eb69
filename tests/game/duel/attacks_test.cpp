// Both attacks and the tie interlude over every roll: the blip, the message
// and its column, and the change in hit points.
#include <gtest/gtest.h>

#include <algorithm>

#include "duel_fixture.h"
#include "game/duel/duel.h"

namespace gourd::testkit {
namespace {

struct Table {
  const char* name;
  void (*play)(Game&);
  const std::array<ExpectedOutcome, 10>& outcomes;
  int lowestBlip;
  int highestBlip;
  std::array<int, 2> keyRolls;  // the rolls that wait for a key before a special; -1 for none
};

constexpr std::array<Table, 3> kTables = {{
    {"bean", beanAttacks, kBeanOutcomes, 1000, 2000, {5, 9}},
    {"Harry", harryAttacks, kHarryOutcomes, 100, 200, {9, -1}},
    {"tie", tieInterlude, kTieOutcomes, 100, 200, {-1, -1}},
}};

// From 1 hit point each, so that a critical miss leaves -1: nothing clamps.
TEST(Attacks, EveryRollBlipsOnceShowsItsMessageAndChangesItsHitPoints) {
  for (const Table& table : kTables) {
    for (const ExpectedOutcome& o : table.outcomes) {
      SCOPED_TRACE(std::string(table.name) + " roll " + std::to_string(o.roll));
      HeadlessGame g("", startTimeForRoll(o.roll));
      g.game.state.beanHitPoints = 1;
      g.game.state.harryHitPoints = 1;
      g.console.setColour(15);
      const Outcome outcome = g.run(table.play);
      EXPECT_EQ(g.game.state.roll, o.roll);
      ASSERT_FALSE(g.recorder.tones.empty());
      const ToneCall& blip = g.recorder.tones.front();
      EXPECT_GE(blip.hz, table.lowestBlip);
      EXPECT_LE(blip.hz, table.highestBlip);
      EXPECT_EQ(blip.ticks, 1.0);
      const int cells = cellsOf(o.message);
      EXPECT_EQ(textAt(g.screen(), 18, 1, o.column - 1 + cells),
                std::string(o.column - 1, ' ') + std::string(o.message));
      EXPECT_EQ(g.screen().at(18, o.column).colour, 15);
      if (std::ranges::count(table.keyRolls, o.roll) > 0) {
        // Nothing happens until the key: no tone after the blip, no damage yet.
        EXPECT_TRUE(outcome.outOfKeys);
        EXPECT_EQ(g.recorder.tones.size(), 1u);
        EXPECT_EQ(g.game.state.beanHitPoints, 1);
        EXPECT_EQ(g.game.state.harryHitPoints, 1);
        continue;
      }
      EXPECT_TRUE(outcome.returned);
      EXPECT_EQ(g.recorder.tones.size(), 1u);
      EXPECT_EQ(g.game.state.beanHitPoints, 1 + o.beanChange);
      EXPECT_EQ(g.game.state.harryHitPoints, 1 + o.harryChange);
    }
  }
}

// Harry's top roll: the key, the whole animation at the old hit points, and
// only then the 3 points.
TEST(Attacks, HarrysEvilPowerCostsThreeOnlyAfterTheKeyAndTheAnimation) {
  HeadlessGame g(" ", startTimeForRoll(9));
  g.game.state.beanHitPoints = 10;
  g.game.state.harryHitPoints = 10;
  std::vector<int> beanDuringTones;
  g.onTone = [&](const Game& game, const ToneCall&) { beanDuringTones.push_back(game.state.beanHitPoints); };
  EXPECT_TRUE(g.run(harryAttacks).returned);

  const std::vector<Screen> waits = screensAt(g.recorder, "waitKey");
  ASSERT_EQ(waits.size(), 1u);
  EXPECT_EQ(textAt(waits[0], 18, 24, 33), "E-V-I-L---S-U-P-E-R-P-O-W-A-!-!-!");
  ASSERT_GT(beanDuringTones.size(), 1u);
  EXPECT_EQ(std::count(beanDuringTones.begin(), beanDuringTones.end(), 10), static_cast<long>(beanDuringTones.size()));
  EXPECT_EQ(g.game.state.beanHitPoints, 7);
  EXPECT_EQ(g.game.state.harryHitPoints, 10);
  EXPECT_EQ(g.screen().at(11, 18).code, 21);  // the animation's last picture stays up
}

}  // namespace
}  // namespace gourd::testkit
