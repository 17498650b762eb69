// The rock-paper-scissors throw: its screen, the typed answers, Harry's
// draw and the outcome of every pair of choices.
#include <gtest/gtest.h>

#include "console/text_rules.h"
#include "duel/duel.h"
#include "duel_fixture.h"

namespace gourd::testing {
namespace {

// With no keys given, the run stops at the prompt and leaves the whole screen up to be read.
TEST(Throw, TheScreenIsRedrawnFromAClearedScreenWithHeaderOptionsAndPrompt) {
  HeadlessGame g;
  // Fills the rows with marks that would show through wherever the throw failed to clear. 79 cells
  // leave the last column free, so that printing does not run past the line's end on row 25.
  for (int row = 1; row <= 25; ++row) {
    g.console.moveCursor(row, 1);
    g.console.printText(std::string(79, '#'));
  }
  EXPECT_TRUE(g.run(playRockPaperScissors).outOfKeys);
  const Screen& s = g.screen();
  // One block, 76 half blocks and one block make 78 cells; the last two of the 80 stay blank.
  EXPECT_EQ(textAt(s, 1, 1, 80), "█" + repeated("▀", 76) + "█  ");
  EXPECT_EQ(textAt(s, 2, 1, 80), "█                     C H O O S E   Y O U R   P O I S O N                    █  ");
  EXPECT_EQ(textAt(s, 3, 1, 80), "█" + repeated("▄", 76) + "█  ");
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(HeadlessGame::colours(s, row).substr(0, 78), std::string(78, 'd'));

  struct Option {
    int row;
    std::string_view text;
    std::string_view colours;
  };
  for (const Option& o : {Option{5, "  R)ock ", "dd555"}, Option{6, "  P)aper ", "dd5555"},
                          Option{7, "  S)cissors ", "dd5555555"}}) {
    EXPECT_EQ(textAt(s, o.row, 1, cellsOf(o.text)), o.text);
    // Skips the two leading blanks: in "  R)ock " the colours "dd" belong to "R)" and "555" to
    // "ock".
    EXPECT_EQ(HeadlessGame::colours(s, o.row).substr(2, o.colours.size()), o.colours);
  }
  EXPECT_EQ(textAt(s, 9, 1, 18), "  What'll it be?  ");
  EXPECT_EQ(HeadlessGame::colours(s, 9).substr(2, 14), std::string(14, 'f'));
  EXPECT_EQ(s.cursorRow(), 9);
  // Two blanks, 14 cells of question and one more blank fill columns 1 to 17, so the answer is
  // typed from column 18.
  EXPECT_EQ(s.cursorColumn(), 18);
  // Rows the throw leaves empty; without the clearing they would still hold the marks.
  for (int row : {4, 8, 10, 25}) EXPECT_EQ(s.rowText(row), std::string(80, ' ')) << row;
}

struct TypedAnswer {
  std::string_view typed;
  Pictured choice;
};

// Only a lone p or s, in either case, picks paper or scissors. Whole words, other letters and an
// empty line all fall to rock.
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
    // The line end completes the answer, and no key follows it, so the run stops with the bean's
    // picture still up.
    HeadlessGame g(std::string(a.typed) + "\n");
    g.game.state.beanName = "Bob";
    EXPECT_TRUE(g.run(playRockPaperScissors).outOfKeys);
    EXPECT_EQ(textAt(g.screen(), 1, 5, 12), "Bob chose...");
    EXPECT_EQ(picturedOn(g.screen()), a.choice);
  }
}

// The result is told from the bean's side: paper against rock is "Win".
struct Pair {
  std::string_view typed;
  Pictured bean;
  Pictured harry;
  std::string_view result;
};

constexpr std::array<Pair, 9> kPairs = {{
    {"p", Pictured::paper, Pictured::paper, "Tie"},
    {"p", Pictured::paper, Pictured::scissors, "Lose"},
    {"p", Pictured::paper, Pictured::rock, "Win"},
    {"s", Pictured::scissors, Pictured::paper, "Win"},
    {"s", Pictured::scissors, Pictured::scissors, "Tie"},
    {"s", Pictured::scissors, Pictured::rock, "Lose"},
    {"r", Pictured::rock, Pictured::paper, "Lose"},
    {"r", Pictured::rock, Pictured::scissors, "Win"},
    {"r", Pictured::rock, Pictured::rock, "Tie"},
}};

TEST(Throw, EveryPairOfChoicesGivesItsResult) {
  // Indexed by the number of the Pictured value, so the entries must stand in the enum's order:
  // paper 1, rock 2, scissors 3. Slot 0 is a filler that no pair uses.
  const std::array<double, 4> harryAt = {0, startTimeForHarry(Pictured::paper), startTimeForHarry(Pictured::rock),
                                         startTimeForHarry(Pictured::scissors)};
  for (const Pair& p : kPairs) {
    SCOPED_TRACE(std::string(p.typed) + " against " + std::to_string(static_cast<int>(p.harry)));
    // After the answer come two spaces, one for the key wait at each picture.
    HeadlessGame g(std::string(p.typed) + "\n  ", harryAt[static_cast<std::size_t>(p.harry)]);
    // A leftover value that matches no result, so a throw that fails to set one is noticed.
    g.game.state.turnResult = "stale";
    EXPECT_TRUE(g.run(playRockPaperScissors).returned);
    const std::vector<Screen> waits = screensAt(g.recorder, "waitKey");
    // Stops here unless there are exactly two waits, since both are indexed below: the bean's
    // picture first, then Harry's.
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
  // Replays the random numbers on a scratch console instead of playing the throw, so it must draw
  // them in the same order as the game.
  HeadlessGame scratch("", t);
  scratch.console.reseedFromClock();
  // Each blip uses up one random number, which makes Harry's the sixth after the reseeding.
  for (int blip = 0; blip < 5; ++blip) scratch.console.randomFraction();
  // Rounding gives whole numbers from 0 to 10, with halves going to the even neighbour: 3.5
  // becomes 4 and means scissors, while 6.5 becomes 6 and is still scissors.
  return roundHalfEven(scratch.console.randomFraction() * 10.0);
}

struct DrawCase {
  int draw;
  Pictured harry;
};

// Both ends of each range: 0 to 3, 4 to 6 and 7 to 10.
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
    // Searches for a start time whose replayed draw is the wanted number; the picture is then
    // checked for that same time.
    const double t = findStartTime([&](double at) { return harryDrawAt(at) == d.draw; });
    EXPECT_EQ(harryPictureAt(t), d.harry);
  }
}

}  // namespace
}  // namespace gourd::testing
