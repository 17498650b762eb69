// The riddle screen as it stands while its tune plays, after its one scroll,
// and what it leaves behind.
#include <gtest/gtest.h>

#include <optional>

#include "duel/duel.h"
#include "duel_fixture.h"

namespace gourd::testing {
namespace {

// The screen and its background at the moment the tune starts.
struct DuringTune {
  Screen screen;
  // Filled together with the screen by runRiddle; -1 differs from the 1 the test expects.
  int background = -1;
};

// duringTune stays empty when no tune plays, so the tests assert it before looking inside.
struct RiddleRun {
  Outcome outcome;
  std::optional<DuringTune> duringTune;
  std::vector<MusicCall> tunes;
  Screen after;
};

RiddleRun runRiddle(int roll) {
  // No keys are supplied, and the roll is steered through the start time alone.
  WatchedGame g("", startTimeForRoll(roll));
  RiddleRun run;
  // Must be set before the run. The screen is copied here because showRiddle goes on to clear the
  // console's own; a second tune would overwrite the copy.
  g.onMusic = [&](const Game& game) {
    run.duringTune = DuringTune{game.console.screen(), game.console.screen().background()};
  };
  run.outcome = g.run(showRiddle);
  run.tunes = g.recorder.tunes;
  run.after = g.screen();
  return run;
}

// Rows and columns count from 1. The text is measured in cells, not bytes: "▄████▄" is 6 cells but
// 18 bytes of UTF-8.
struct Placed {
  int row;
  int column;
  std::string_view text;
  std::string_view colours;  // one digit a cell
};

// Everything one row higher than drawn: the short band's line end scrolled it.
constexpr std::array<Placed, 10> kAfterScroll = {{
    {2, 66, "▄████▄", "ffffff"},
    {3, 65, "████████", "ffffffff"},
    {4, 66, "▀████▀", "ffffff"},
    {6, 30, "▄████▄", "000000"},
    {8, 30, "▀████▀", "222222"},
    {9, 25, "█████▄    ▄█████", "2222222222222222"},
    {18, 28, "████  ████", "2222222222"},
    {19, 26, "▄█████  █████▄", "00000000000000"},
    {23, 1, "░░░░░░░░░░░░░░ ", "000000000000000"},
    {8, 45, "Look To La Luna", "777777777777777"},
}};

TEST(Riddle, TheScreenDuringTheTuneIsBlueAndOneRowHigherThanDrawn) {
  const RiddleRun run = runRiddle(0);
  ASSERT_TRUE(run.duringTune);
  const Screen& s = run.duringTune->screen;
  EXPECT_EQ(run.duringTune->background, 1);
  for (const Placed& p : kAfterScroll) {
    SCOPED_TRACE(p.text);
    EXPECT_EQ(textAt(s, p.row, p.column, cellsOf(p.text)), p.text);
    // Columns count from 1 and string positions from 0, so column 45 is read from position 44.
    EXPECT_EQ(HeadlessGame::colours(s, p.row).substr(static_cast<std::size_t>(p.column - 1), p.colours.size()), p.colours);
  }
  // Three full-width bands, directly above the short one in row 23 of the table.
  EXPECT_EQ(textAt(s, 20, 1, 80), repeated("▓", 80));
  EXPECT_EQ(textAt(s, 21, 1, 80), std::string(80, '*'));
  EXPECT_EQ(textAt(s, 22, 1, 80), repeated("░", 80));
  EXPECT_EQ(s.rowText(1), std::string(80, ' '));
  EXPECT_EQ(s.rowText(24), std::string(80, ' '));
  EXPECT_EQ(s.rowText(25), std::string(80, ' '));
}

constexpr std::array<std::string_view, 10> kRiddles = {
    "Look To La Luna",
    "You Must Find Me To Beat Me",
    "Mottob Fo Eht Neelps",
    "1,000,000 Points If You Beat Me",
    "Somewhere, Over The Rainbow",
    "I Will Swallow Your Soul",
    "You Will Die",
    "Nice Daisies",
    "Wob Is Stupid",
    "You Must Go Midway To Find Me",
};

TEST(Riddle, EveryRollPrintsItsRiddleAtRow8Column45ThenClearsWithoutAKey) {
  // The roll is the index into kRiddles, so the table's order matters and its length must match
  // this range.
  for (int roll = 0; roll <= 9; ++roll) {
    SCOPED_TRACE(roll);
    const RiddleRun run = runRiddle(roll);
    // With no keys to give, a wait for one could not end in a normal return.
    EXPECT_TRUE(run.outcome.returned);
    ASSERT_TRUE(run.duringTune);
    const std::string_view riddle = kRiddles[static_cast<std::size_t>(roll)];
    const int cells = cellsOf(riddle);
    // The extra cell must be blank, which catches text that runs on. The longest riddle has 31
    // cells: it fills columns 45 to 75 and the blank is column 76.
    EXPECT_EQ(textAt(run.duringTune->screen, 8, 45, cells + 1), std::string(riddle) + " ");
    EXPECT_EQ(HeadlessGame::colours(run.duringTune->screen, 8).substr(44, static_cast<std::size_t>(cells)),
              std::string(static_cast<std::size_t>(cells), '7'));
    // Exactly one tune also means that the screen checked above was not replaced by a later one.
    ASSERT_EQ(run.tunes.size(), 1u);
    EXPECT_EQ(run.tunes[0].text, "o1 l16 t140 f e o0 b.");
    for (int row = 1; row <= Screen::kRows; ++row) EXPECT_EQ(run.after.rowText(row), std::string(80, ' '));
    EXPECT_EQ(run.after.foreground(), 0);
    EXPECT_EQ(run.after.background(), 0);
    EXPECT_EQ(run.after.cursorRow(), 1);
    EXPECT_EQ(run.after.cursorColumn(), 1);
  }
}

}  // namespace
}  // namespace gourd::testing
