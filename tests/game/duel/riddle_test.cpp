// The riddle screen as it stands while its tune plays, after its one scroll,
// and what it leaves behind.
#include <gtest/gtest.h>

#include <optional>

#include "duel_fixture.h"
#include "game/duel/duel.h"
#include "support/expected_screen.h"
#include "support/tune_notes.h"

namespace gourd::testkit {
namespace {

// The screen and its background at the moment the tune starts.
struct DuringTune {
  Screen screen;
  int background = -1;
};

struct RiddleRun {
  Outcome outcome;
  std::optional<DuringTune> duringTune;
  std::vector<MusicCall> tunes;
  std::vector<headless::QueuedTone> tuneSound;
  MusicSettings musicLeft;
  Screen after;
};

RiddleRun runRiddle(int roll) {
  HeadlessGame g("", startTimeForRoll(roll));
  RiddleRun run;
  g.onMusic = [&](const Game& game) {
    run.duringTune = DuringTune{game.console.screen(), game.console.screen().background()};
  };
  run.outcome = g.run(showRiddle);
  run.tunes = g.recorder.tunes;
  run.tuneSound = g.tuneSound(0);
  run.musicLeft = g.console.musicSettings();
  run.after = g.screen();
  return run;
}

struct Piece {
  int row;  // as drawn, before the scroll
  int column;
  int colour;
  std::string_view text;
};

constexpr std::array<Piece, 17> kPicture = {{
    {3, 66, 15, "▄████▄"},
    {4, 65, 15, "████████"},
    {5, 66, 15, "▀████▀"},
    {7, 30, 0, "▄████▄"},
    {8, 30, 0, "█▄██▄█"},
    {9, 30, 2, "▀████▀"},
    {10, 25, 2, "█████▄    ▄█████"},
    {11, 27, 2, "   █▄  ▄█   "},
    {12, 27, 2, "   ██▄▄██   "},
    {13, 27, 2, "▄▄▄██████▄▄▄"},
    {14, 26, 2, " ▄ ▄ ████ ▄ ▄ "},
    {15, 28, 2, "   ████   "},
    {16, 28, 2, "   ████   "},
    {17, 28, 0, "████  ████"},
    {18, 28, 0, "████  ████"},
    {19, 28, 2, "████  ████"},
    {20, 26, 0, "▄█████  █████▄"},
}};

// Everything stands one row higher than drawn: the short band's line end
// scrolled it, and the riddle came after.
TEST(Riddle, TheScreenDuringTheTuneIsBlueAndOneRowHigherThanDrawn) {
  const RiddleRun run = runRiddle(0);
  ASSERT_TRUE(run.duringTune);
  EXPECT_EQ(run.duringTune->background, 1);
  ExpectedScreen expected;
  for (const Piece& p : kPicture) expected.put(p.row - 1, p.column, p.text, p.colour);
  expected.put(20, 1, repeat("▓", 80), 0);
  expected.put(21, 1, repeat("*", 80), 0);
  expected.put(22, 1, repeat("░", 80), 0);
  expected.put(23, 1, repeat("░", 14), 0);
  expected.put(8, 45, "Look To La Luna", 7);
  expectRows(run.duringTune->screen, expected);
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
  for (int roll = 0; roll <= 9; ++roll) {
    SCOPED_TRACE(roll);
    const RiddleRun run = runRiddle(roll);
    EXPECT_TRUE(run.outcome.returned);
    ASSERT_TRUE(run.duringTune);
    const std::string_view riddle = kRiddles[static_cast<std::size_t>(roll)];
    const int cells = cellsOf(riddle);
    EXPECT_EQ(textAt(run.duringTune->screen, 8, 45, cells + 1), std::string(riddle) + " ");
    EXPECT_EQ(HeadlessGame::colours(run.duringTune->screen, 8).substr(44, static_cast<std::size_t>(cells)),
              std::string(static_cast<std::size_t>(cells), '7'));
    ASSERT_EQ(run.tunes.size(), 1u);
    // F and E of octave 1 and a dotted B of octave 0 (the A of octave 2 is
    // 440 Hz), sixteenths at tempo 140: a quarter lasts 60/140 s.
    constexpr double kSixteenth = 60.0 / 140 / 4;
    expectSounded(run.tuneSound, {{175, kSixteenth}, {165, kSixteenth}, {123, 1.5 * kSixteenth}});
    expectNormalMusicLeft(run.musicLeft);
    for (int row = 1; row <= Screen::kRows; ++row) EXPECT_EQ(run.after.rowText(row), std::string(80, ' '));
    EXPECT_EQ(run.after.foreground(), 0);
    EXPECT_EQ(run.after.background(), 0);
    EXPECT_EQ(run.after.cursorRow(), 1);
    EXPECT_EQ(run.after.cursorColumn(), 1);
  }
}

}  // namespace
}  // namespace gourd::testkit
