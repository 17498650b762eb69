// The turn loop: which procedure a throw's result runs, the cleared message
// line, and which ending follows when a fighter falls (Harry tested first).
#include <gtest/gtest.h>

#include "duel_fixture.h"
#include "game/flow/game_flow.h"

namespace gourd::testkit {
namespace {

TEST(Turns, AfterAHiddenModeReturnAtOnceWithoutAKey) {
  HeadlessGame g;
  g.game.state.skipTurns = 1;
  EXPECT_TRUE(g.run(playTurns).returned);
  EXPECT_EQ(g.platform.keyWaits(), 0);
  EXPECT_EQ(g.game.state.skipTurns, 1);
}

struct Branch {
  std::string_view typed;  // against Harry's rock
  TurnResult result;
  int lowestBlip;
  int highestBlip;
  const std::array<ExpectedOutcome, 10>& messages;
};

constexpr std::array<Branch, 3> kBranches = {{
    {"p", TurnResult::win, 1000, 2000, kBeanOutcomes},
    {"s", TurnResult::lose, 100, 200, kHarryOutcomes},
    {"r", TurnResult::tie, 100, 200, kTieOutcomes},
}};

TEST(Turns, EachResultRunsItsOwnProcedureOnABlankedWhiteMessageLine) {
  const double harryRock = startTimeForHarry(Pictured::rock);
  for (const Branch& b : kBranches) {
    SCOPED_TRACE(b.typed);
    HeadlessGame g(" " + std::string(b.typed) + "\n  ", harryRock);
    g.game.state.beanHitPoints = 50;
    g.game.state.harryHitPoints = 50;
    EXPECT_TRUE(g.run(playTurns).outOfKeys);
    EXPECT_EQ(g.game.state.turnResult, b.result);
    // Ten blips of the two pictures, then the attack's or the tie's own.
    ASSERT_GE(g.recorder.tones.size(), 11u);
    EXPECT_GE(g.recorder.tones[10].hz, b.lowestBlip);
    EXPECT_LE(g.recorder.tones[10].hz, b.highestBlip);
    EXPECT_TRUE(showsOneOf(g.screen(), b.messages));
    EXPECT_EQ(HeadlessGame::colours(g.screen(), 18).substr(2, 58), std::string(58, 'f'));
  }
}

struct Fall {
  int harry;
  int bean;
  std::string_view ending;  // the start of row 12, empty when the duel goes on
};

constexpr std::string_view kWin = "        Y  O  U         W  I  N";
constexpr std::string_view kLose = "        Y  O  U       L  O  S  E";

constexpr std::array<Fall, 5> kFalls = {{
    {0, 0, kWin},
    {-3, -3, kWin},
    {0, 5, kWin},
    {5, 0, kLose},
    {1, 1, ""},
}};

// A tied throw changes no hit points, and the tests still run after it.
TEST(Turns, AfterATieHarryIsTestedBeforeTheBeanAndTheEndingWaitsForAKey) {
  const double harryRock = startTimeForHarry(Pictured::rock);
  for (const Fall& f : kFalls) {
    SCOPED_TRACE(std::to_string(f.harry) + " " + std::to_string(f.bean));
    HeadlessGame g(" r\n   ", harryRock);
    g.game.state.harryHitPoints = static_cast<std::int16_t>(f.harry);
    g.game.state.beanHitPoints = static_cast<std::int16_t>(f.bean);
    const Outcome outcome = g.run(playTurns);
    EXPECT_EQ(g.game.state.turnResult, TurnResult::tie);
    EXPECT_EQ(g.game.state.harryHitPoints, f.harry);
    EXPECT_EQ(g.game.state.beanHitPoints, f.bean);
    const std::vector<Screen> waits = screensAt(g.recorder, "waitKey");
    ASSERT_EQ(waits.size(), 4u);
    EXPECT_TRUE(showsOneOf(waits[3], kTieOutcomes));
    if (f.ending.empty()) {
      EXPECT_TRUE(outcome.outOfKeys);  // the next turn's throw wants a line
      EXPECT_EQ(waits[3].cursorRow(), 8);
      EXPECT_EQ(waits[3].cursorColumn(), 13);
      EXPECT_EQ(waits[3].foreground(), 15);
      continue;
    }
    EXPECT_TRUE(outcome.returned);
    EXPECT_EQ(textAt(g.screen(), 12, 1, cellsOf(f.ending)), f.ending);
  }
}

}  // namespace
}  // namespace gourd::testkit
