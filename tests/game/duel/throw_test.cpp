// The rock-paper-scissors throw: its screen, the typed answers, Harry's
// draw and the outcome of every pair of choices.
#include <gtest/gtest.h>

#include "core/text_rules.h"
#include "duel_fixture.h"
#include "game/duel/duel.h"
#include "support/expected_screen.h"

namespace gourd::testkit {
namespace {

// Plays the throw from scripted keys and checks the prompt screen, the pictures shown and the
// result stored in the game state. A script that ends early stops the run at a chosen wait, with
// the screen of that moment still up; a full one needs an answer line and two more keys. Harry's
// choice is forced through the start time, found by searching.
TEST(Throw, TheScreenIsRedrawnFromAClearedScreenWithHeaderOptionsAndPrompt) {
  HeadlessGame g;
  for (int row = 1; row <= 25; ++row) {
    g.console.moveCursor(row, 1);
    // One short of the row's 80 cells, so the filling never reaches the last column, even on row
    // 25.
    g.console.printText(std::string(79, '#'));
  }
  EXPECT_TRUE(g.run(playRockPaperScissors).outOfKeys);
  ExpectedScreen expected;
  expected.put(1, 1, "█" + repeat("▀", 76) + "█", 13);
  expected.put(2, 1, "█                     C H O O S E   Y O U R   P O I S O N                    █", 13);
  expected.put(3, 1, "█" + repeat("▄", 76) + "█", 13);
  struct Option {
    int row;
    std::string_view key;
    std::string_view tail;
  };
  for (const Option& o : {Option{5, "R)", "  ock"}, Option{6, "P)", "  aper"}, Option{7, "S)", "  cissors"}}) {
    // The tail goes first because its two leading blanks share their cells with the key, which is
    // then put over them: "R)" and "  ock" read "R)ock".
    expected.put(o.row, 3, o.tail, 5);
    expected.put(o.row, 3, o.key, 13);
  }
  expected.put(9, 3, "What'll it be?", 15);
  expectRows(g.screen(), expected);
  EXPECT_EQ(g.screen().cursorRow(), 9);
  EXPECT_EQ(g.screen().cursorColumn(), 18);
  EXPECT_EQ(g.screen().foreground(), 15);
}

struct TypedAnswer {
  std::string_view typed;
  Pictured choice;
};

// Only a single p or s, in either case, picks paper or scissors. Whole words, other letters and an
// empty line all give rock.
constexpr std::array<TypedAnswer, 9> kAnswers = {{
    {"p", Pictured::paper},
    {"P", Pictured::paper},
    {"s", Pictured::scissors},
    {"S", Pictured::scissors},
    {"paper", Pictured::rock},
    {"Scissors", Pictured::rock},
    {"r", Pictured::rock},
    {"x", Pictured::rock},
    {"", Pictured::rock},
}};

TEST(Throw, EveryTypedAnswerPicturesItsChoice) {
  for (const TypedAnswer& a : kAnswers) {
    SCOPED_TRACE(a.typed);
    // No key follows the answer, so the run stops while the bean's picture is still on the screen.
    HeadlessGame g(std::string(a.typed) + "\n");
    g.game.state.beanName = "Bob";
    EXPECT_TRUE(g.run(playRockPaperScissors).outOfKeys);
    EXPECT_EQ(textAt(g.screen(), 1, 5, 12), "Bob chose...");
    EXPECT_EQ(picturedOn(g.screen()), a.choice);
  }
}

struct Pair {
  std::string_view typed;
  Pictured bean;
  Pictured harry;
  TurnResult result;
};

constexpr std::array<Pair, 9> kPairs = {{
    {"p", Pictured::paper, Pictured::paper, TurnResult::tie},
    {"p", Pictured::paper, Pictured::scissors, TurnResult::lose},
    {"p", Pictured::paper, Pictured::rock, TurnResult::win},
    {"s", Pictured::scissors, Pictured::paper, TurnResult::win},
    {"s", Pictured::scissors, Pictured::scissors, TurnResult::tie},
    {"s", Pictured::scissors, Pictured::rock, TurnResult::lose},
    {"r", Pictured::rock, Pictured::paper, TurnResult::lose},
    {"r", Pictured::rock, Pictured::scissors, TurnResult::win},
    {"r", Pictured::rock, Pictured::rock, TurnResult::tie},
}};

TEST(Throw, EveryPairOfChoicesGivesItsResult) {
  // Indexed by the value of Pictured, so the order must stay none, paper, rock, scissors. Entry 0
  // only fills the place of none, which no pair uses.
  const std::array<double, 4> harryAt = {0, startTimeForHarry(Pictured::paper), startTimeForHarry(Pictured::rock),
                                         startTimeForHarry(Pictured::scissors)};
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(std::string(p.typed) + " against " + std::to_string(static_cast<int>(p.harry)));
    HeadlessGame g(std::string(p.typed) + "\n  ", harryAt[static_cast<std::size_t>(p.harry)]);
    // A stale result that the throw must overwrite.
    g.game.state.turnResult = p.result == TurnResult::tie ? TurnResult::win : TurnResult::tie;
    EXPECT_TRUE(g.run(playRockPaperScissors).returned);
    const std::vector<Screen> waits = screensAt(g.recorder, "waitKey");
    // Asserted because the lines below index both waits.
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(picturedOn(waits[0]), p.bean);
    EXPECT_EQ(textAt(waits[1], 1, 5, 14), "Harry chose...");
    EXPECT_EQ(picturedOn(waits[1]), p.harry);
    EXPECT_EQ(g.game.state.turnResult, p.result);
    EXPECT_EQ(picturedOn(g.screen()), p.harry);  // Harry's picture stays up
  }
}

// Harry's draw is made after the bean's picture and its five blips.
int harryDrawAt(double t) {
  HeadlessGame scratch("", t);
  scratch.console.reseedFromClock();
  // Each blip uses up one random fraction, so five are thrown away to reach the one that Harry's
  // choice is drawn from.
  for (int blip = 0; blip < 5; ++blip) scratch.console.randomFraction();
  // Halves go to the even number: 3.5 becomes 4 and 6.5 becomes 6, so both count as scissors.
  // Results run from 0 to 10, and the two ends get only half the share of the others.
  return roundHalfEven(scratch.console.randomFraction() * 10.0);
}

struct DrawCase {
  int draw;
  Pictured harry;
};

// The cases sit on both sides of each border, 3 and 4, 6 and 7, and at the two ends.
constexpr std::array<DrawCase, 6> kDraws = {{
    {0, Pictured::paper},
    {3, Pictured::paper},
    {4, Pictured::scissors},
    {6, Pictured::scissors},
    {7, Pictured::rock},
    {10, Pictured::rock},
}};

TEST(Throw, HarrysDrawPicksPaperBelow4ScissorsBelow7AndRockAbove) {
  for (const DrawCase& d : kDraws) {
    SCOPED_TRACE(d.draw);
    // The time is found with the draw worked out apart from the throw, then tried on a real one.
    // If the throw used a different number of random fractions before Harry's draw, the two would
    // no longer agree.
    const double t = findStartTime([&](double at) { return harryDrawAt(at) == d.draw; });
    EXPECT_EQ(harryPictureAt(t), d.harry);
  }
}

}  // namespace
}  // namespace gourd::testkit
