// The console's rules: printing, line input with its messages, the speaker
// queue and the fatal path for values out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "core/cp437.h"
#include "core/program_end.h"
#include "support/headless_game.h"

namespace gourd {
namespace {

using testkit::HeadlessGame;

// Runs small programs against the console of a HeadlessGame, which feeds it scripted keys, and
// then checks what they left behind: the text on the screen, the screens and sounds the recorder
// saw, the sound timeline and the time elapsed. What run returns tells how the program ended: it
// returned, it ended with an exit status, or it ran out of keys. Calls that must be fatal share
// one parameterised test, fed by a table of bad arguments.
TEST(ConsolePrint, NumbersCarryASignPlaceAndATrailingBlank) {
  HeadlessGame g;
  g.run([](Game& game) {
    Console& con = game.console;
    con.setScreenMode(9);
    con.printNumber(15, false);
    con.printNumber(-3, true);
    con.printNumber(0, false);
  });
  // A number takes a sign place, its digits and one blank: " 15 " fills four cells and "-3 "
  // three, and the eighth cell was never written. The true passed with -3 ends the line, so the 0
  // starts row 2 and leaves the cursor in column 4.
  EXPECT_EQ(g.text(1).substr(0, 8), " 15 -3  ");
  EXPECT_EQ(g.text(2).substr(0, 4), " 0  ");
  EXPECT_EQ(g.screen().cursorColumn(), 4);
}

TEST(ConsolePrint, ScreenModeNineStartsBlankInWhiteOnBlack) {
  HeadlessGame g;
  g.run([](Game& game) { game.console.setScreenMode(9); });
  EXPECT_EQ(g.screen().foreground(), 15);
  EXPECT_EQ(g.screen().background(), 0);
  EXPECT_EQ(g.screen().cursorRow(), 1);
}

TEST(ConsoleReadLine, ShowsThePromptEchoesAndReturnsTheAnswer) {
  HeadlessGame g("  Blob\n");
  std::string answer;
  const auto outcome = g.run([&](Game& game) {
    game.console.setScreenMode(9);
    game.console.moveCursor(10, 5);
    answer = game.console.readLine("What is your bean's name", true);
  });
  EXPECT_TRUE(outcome.returned);
  // The two blanks typed before the name are dropped from the answer but stay on the screen, as
  // the next check shows.
  EXPECT_EQ(answer, "Blob");
  // From column 5 come the 24 characters of the prompt, "? ", the six typed characters and one
  // blank cell, 33 in all.
  EXPECT_EQ(g.text(10).substr(4, 33), "What is your bean's name?   Blob ");
  EXPECT_EQ(g.screen().cursorRow(), 11);
  EXPECT_EQ(g.screen().cursorColumn(), 1);
  ASSERT_EQ(g.recorder.screens.size(), 1u);
  EXPECT_EQ(g.recorder.screens[0].at, "readLine");
  // The screen is recorded before any key is echoed: the prompt starts in column 5 and takes 26
  // cells with its "? ", which puts the cursor in column 31.
  EXPECT_EQ(g.recorder.screens[0].screen.cursorColumn(), 31);
}

TEST(ConsoleReadLine, TextAfterACommaMeansRedoFromStartAndThePromptAgain) {
  HeadlessGame g("a,b\nok\n");
  std::string answer;
  g.run([&](Game& game) {
    game.console.setScreenMode(9);
    game.console.moveCursor(10, 5);
    answer = game.console.readLine("Colour", true);
  });
  EXPECT_EQ(answer, "ok");
  // The refused line stays on row 10. The message takes row 11, and the repeated prompt starts at
  // column 1 of row 12, not at column 5 where the first one stood.
  EXPECT_EQ(g.text(10).substr(4, 11), "Colour? a,b");
  EXPECT_EQ(g.text(11).substr(0, 16), "Redo from start ");
  EXPECT_EQ(g.text(12).substr(0, 11), "Colour? ok ");
  EXPECT_EQ(g.recorder.screens.size(), 2u) << "each prompt is a new wait for a line";
}

TEST(ConsoleReadLine, AnEmptyPromptWithoutQuestionMarkShowsNothingBeforeTheText) {
  HeadlessGame g("p\n");
  g.run([](Game& game) {
    game.console.setScreenMode(9);
    game.console.moveCursor(9, 18);
    game.console.readLine("", false);
  });
  // These are columns 17 to 19: the p stands in column 18, exactly where the cursor was put, with
  // no "? " before it.
  EXPECT_EQ(g.text(9).substr(16, 3), " p ");
}

TEST(ConsoleReadLine, CtrlCBreaksOffWaitsForAKeyAndEndsTheProgram) {
  // The x is there for the wait that follows the break. Without it the script would run dry before
  // the program could end with its status.
  HeadlessGame g("ab{Ctrl-C}x");
  const auto outcome = g.run([](Game& game) {
    game.console.setScreenMode(9);
    game.console.moveCursor(10, 5);
    game.console.readLine("Name", true);
  });
  ASSERT_TRUE(outcome.status);
  EXPECT_EQ(*outcome.status, kExitBreak);
  EXPECT_EQ(g.text(11).substr(0, 8), "*Break* ");
  EXPECT_EQ(g.text(12).substr(0, 32), "Hit any key to return to system ");
  ASSERT_EQ(g.recorder.screens.back().at, "waitKey");
  EXPECT_EQ(g.platform.keysLeft(), 0u) << "the key after the break was read";
}

TEST(ConsoleReadLine, TypingBeyond255CharactersBeeps) {
  HeadlessGame g(std::string(300, 'a') + "\n");
  std::string answer;
  g.run([&](Game& game) { answer = game.console.readLine("", false); });
  EXPECT_EQ(answer.size(), 255u);
  // 300 characters were typed and 255 fit, so the other 45 beep one by one. Enter is still
  // accepted on the full line.
  EXPECT_EQ(g.platform.beeps(), 45);
}

TEST(ConsoleKeys, WaitKeyTakesAnyKeyAndRecordsTheScreen) {
  // Two keys for three waits: Ctrl-C counts as a key like any other here and does not end the
  // program, and the third wait finds the script empty. That wait is still counted, and its screen
  // is recorded under a name of its own.
  HeadlessGame g("{Ctrl-C}{Esc}");
  const auto outcome = g.run([](Game& game) {
    game.console.waitKey();
    game.console.waitKey();
    game.console.waitKey();
  });
  EXPECT_TRUE(outcome.outOfKeys);
  EXPECT_EQ(g.platform.keyWaits(), 3);
  EXPECT_EQ(g.recorder.screens.back().at, "end-of-keys");
}

TEST(ConsoleSound, ATonePlaysWhileTheProgramGoesOnAndTheNextWaitsForIt) {
  HeadlessGame g;
  std::vector<double> returnedAt;
  g.run([&](Game& game) {
    for (int i = 0; i < 3; ++i) {
      game.console.playTone(440, 1);
      // The time is read inside the program, right after each call returns, to show how long that
      // call held the program up.
      returnedAt.push_back(g.platform.elapsed());
    }
  });
  const double tick = 1 / 18.2;
  ASSERT_EQ(returnedAt.size(), 3u);
  EXPECT_DOUBLE_EQ(returnedAt[0], 0.0);
  EXPECT_NEAR(returnedAt[1], tick, 1e-12) << "the second returns as the first ends";
  EXPECT_NEAR(returnedAt[2], 2 * tick, 1e-12);
  const auto& timeline = g.platform.timeline();
  ASSERT_EQ(timeline.size(), 3u);
  for (std::size_t i = 1; i < timeline.size(); ++i)
    EXPECT_DOUBLE_EQ(timeline[i].start, timeline[i - 1].start + timeline[i - 1].seconds) << "no gap";
}

TEST(ConsoleSound, ALengthThatRoundsToNothingDoesNothingAndZeroStopsAllSound) {
  HeadlessGame g;
  g.run([&](Game& game) {
    game.console.playTone(440, 10);
    // A hundredth of a tick rounds to nothing, so the call returns at once although the first tone
    // still has ten ticks to sound. A length of exactly 0, used below, is a different request: it
    // empties the timeline.
    game.console.playTone(880, 0.01);
    EXPECT_EQ(g.platform.timeline().size(), 1u);
    EXPECT_DOUBLE_EQ(g.platform.elapsed(), 0.0) << "no wait for a tone that is not played";
    game.console.playTone(880, 0);
    EXPECT_TRUE(g.platform.timeline().empty()) << "queued sound stopped";
    // Had the ten-tick tone still been queued, this call would have waited for its end and the
    // elapsed time would no longer be 0.
    game.console.playTone(100, 1);
    EXPECT_DOUBLE_EQ(g.platform.elapsed(), 0.0) << "nothing left to wait for";
  });
}

TEST(ConsoleSound, FrequencyZeroIsATickOfSilence) {
  HeadlessGame g;
  g.run([](Game& game) {
    game.console.playTone(0, 1);
    game.console.playTone(37, 1);
  });
  ASSERT_EQ(g.platform.timeline().size(), 2u);
  EXPECT_EQ(g.platform.timeline()[0].hz, 0);
  // The second tone had to wait for the silent tick to pass, just as it would for an audible one.
  EXPECT_NEAR(g.platform.elapsed(), 1 / 18.2, 1e-12);
}

TEST(ConsoleSound, AFrequencyIsRoundedHalfToEvenBeforeItsRangeIsCheckedAndObserversSeeTheCall) {
  struct Case {
    double hz;
    double sounded;
  };
  // The range is 37 to 32767, or 0 for silence, and it applies to the rounded value. A half goes
  // to the even neighbour, so 37.5 sounds as 38 but 440.5 as 440. The fatal table below holds the
  // other side of each limit: 36.5 rounds to 36, and 32767.5 to 32768.
  const Case cases[] = {
      {36.6, 37},
      {37.5, 38},
      {440.5, 440},
      {440.7, 441},
      {441.5, 442},
      {32766.5, 32766},
      {32767.4, 32767},
      {1000, 1000},
      // rounded to 0: silence
      {0.4, 0},
      {-0.5, 0},
  };
  for (const Case& c : cases) {
    HeadlessGame g;
    const auto outcome = g.run([&](Game& game) { game.console.playTone(c.hz, 1); });
    EXPECT_TRUE(outcome.returned) << c.hz << " Hz is no fatal error";
    ASSERT_EQ(g.platform.timeline().size(), 1u) << c.hz;
    EXPECT_EQ(g.platform.timeline()[0].hz, c.sounded) << c.hz;
    ASSERT_EQ(g.recorder.tones.size(), 1u) << c.hz;
    EXPECT_EQ(g.recorder.tones[0].hz, c.hz) << "observers see the call as made";
  }
}

TEST(ConsoleSound, ForegroundMusicReturnsWhenItsLastNoteHasSoundedAndBackgroundAtOnce) {
  HeadlessGame g;
  g.run([&](Game& game) {
    game.console.playMusic("t200 l16 c e- g b");
    // At 200 quarter notes a minute a quarter lasts 0.3 seconds and a sixteenth 0.075, so the four
    // notes end at 0.3.
    EXPECT_NEAR(g.platform.elapsed(), 0.3, 1e-9);
    game.console.playMusic("mb c d");
    EXPECT_NEAR(g.platform.elapsed(), 0.3, 1e-9);
    // Tempo and note length carry over from the first string, so two more sixteenths add 0.15
    // seconds to 0.3.
    EXPECT_NEAR(game.console.soundEnd(), 0.45, 1e-9);
    game.console.playTone(440, 1);
    EXPECT_NEAR(g.platform.elapsed(), 0.45, 1e-9) << "a tone waits for the background tune";
  });
  EXPECT_EQ(g.recorder.tunes.size(), 2u);
}

TEST(ConsoleClock, TimeOfDayStartsAtTheGivenTimeAndFollowsTheSound) {
  HeadlessGame g("", 86399.9);
  float before = 0;
  float after = 0;
  g.run([&](Game& game) {
    before = game.console.timeOfDay();
    // At 60 quarter notes a minute one quarter lasts a second, and foreground music holds the
    // program until it ends. The clock goes from 86399.9 to 86400.9, and a day has 86400 seconds,
    // which leaves 0.9.
    game.console.playMusic("ml t60 l4 c");  // one second
    after = game.console.timeOfDay();
  });
  EXPECT_FLOAT_EQ(before, 86399.9f);
  EXPECT_FLOAT_EQ(after, 0.9f) << "wraps at midnight";
}

// One call that must be fatal. The output operator lets a failing test print the name of its case,
// as the function itself has no readable form.
struct FatalCase {
  const char* name;
  std::function<void(Console&)> call;
  friend std::ostream& operator<<(std::ostream& out, const FatalCase& c) { return out << c.name; }
};

class ConsoleFatal : public ::testing::TestWithParam<FatalCase> {};

TEST_P(ConsoleFatal, ReportsIllegalFunctionCallWaitsForAKeyAndExits255) {
  HeadlessGame g("x");
  const auto outcome = g.run([](Game& game) {
    game.console.setScreenMode(9);
    // Black on black: text printed in this colour could not be read, so the check for colour 15
    // proves that the report sets its own.
    game.console.setColour(0, 0);
    GetParam().call(game.console);
  });
  ASSERT_TRUE(outcome.status) << "the program must end";
  EXPECT_EQ(*outcome.status, kExitFatal);
  ASSERT_FALSE(g.recorder.screens.empty());
  const Screen& report = g.recorder.screens.back().screen;
  bool found = false;
  // The cases leave the cursor in different places and the test fixes no row for the report, so it
  // looks through the whole screen.
  for (int row = 1; row <= 25; ++row) {
    const std::string text = HeadlessGame::text(report, row);
    if (text.starts_with("Illegal function call")) {
      found = true;
      EXPECT_EQ(HeadlessGame::text(report, row + 1).substr(0, 31), "Hit any key to return to system");
      EXPECT_EQ(report.at(row, 1).colour, 15) << "the report shows whatever colour was in force";
    }
  }
  EXPECT_TRUE(found);
  // The x was taken, so the program waited for a key before it ended.
  EXPECT_EQ(g.platform.keysLeft(), 0u);
}

// Most values lie just past a limit, such as row 26, column 81 or 32768 Hz. The fractional ones
// fail only once rounded: 36.4 and 36.5 both become 36, and -0.6 becomes -1. The last argument
// makes each name part of a test's name, so names must be unique and hold only letters, digits and
// underscores, hence "36point4".
INSTANTIATE_TEST_SUITE_P(OutOfRange, ConsoleFatal,
                         ::testing::Values(FatalCase{"screenMode", [](Console& c) { c.setScreenMode(12); }},
                                           FatalCase{"foreground32", [](Console& c) { c.setColour(32); }},
                                           FatalCase{"foregroundNegative", [](Console& c) { c.setColour(-1); }},
                                           FatalCase{"background64", [](Console& c) { c.setColour(1, 64); }},
                                           FatalCase{"row0", [](Console& c) { c.moveCursor(0, 1); }},
                                           FatalCase{"row26", [](Console& c) { c.moveCursor(26, 1); }},
                                           FatalCase{"column81", [](Console& c) { c.moveCursor(1, 81); }},
                                           FatalCase{"tone36Hz", [](Console& c) { c.playTone(36, 1); }},
                                           FatalCase{"tone1Hz", [](Console& c) { c.playTone(1, 1); }},
                                           FatalCase{"tone32768Hz", [](Console& c) { c.playTone(32768, 1); }},
                                           FatalCase{"toneNegativeHz", [](Console& c) { c.playTone(-5, 1); }},
                                           FatalCase{"tone36point4Hz", [](Console& c) { c.playTone(36.4, 1); }},
                                           FatalCase{"tone36point5Hz", [](Console& c) { c.playTone(36.5, 1); }},
                                           FatalCase{"tone32767point5Hz", [](Console& c) { c.playTone(32767.5, 1); }},
                                           FatalCase{"toneMinus0point6Hz", [](Console& c) { c.playTone(-0.6, 1); }},
                                           FatalCase{"toneFarOutOfRange", [](Console& c) { c.playTone(1e12, 1); }},
                                           FatalCase{"toneNotANumber", [](Console& c) { c.playTone(std::nan(""), 1); }},
                                           FatalCase{"toneNegativeLength", [](Console& c) { c.playTone(440, -1); }},
                                           FatalCase{"tone65536Ticks", [](Console& c) { c.playTone(440, 65536); }},
                                           FatalCase{"musicNoCommand", [](Console& c) { c.playMusic("c d x"); }},
                                           FatalCase{"musicOctave7", [](Console& c) { c.playMusic("o7 c"); }},
                                           FatalCase{"musicBSharp", [](Console& c) { c.playMusic("b#"); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConsoleFatalMusic, ABadStringPlaysNothingAtAll) {
  HeadlessGame g("x");
  // Three good notes come before the octave that is out of range, and none of them may be on the
  // timeline afterwards.
  g.run([](Game& game) { game.console.playMusic("c d e o9"); });
  EXPECT_TRUE(g.platform.timeline().empty());
}

TEST(ConsoleEnd, EndProgramStopsTheSoundAndExitsZero) {
  HeadlessGame g;
  const auto outcome = g.run([](Game& game) {
    // A hundred ticks are about five and a half seconds, so the tone is still sounding when the
    // program ends.
    game.console.playTone(440, 100);
    game.console.endProgram();
  });
  ASSERT_TRUE(outcome.status);
  EXPECT_EQ(*outcome.status, kExitQuit);
  EXPECT_TRUE(g.platform.timeline().empty());
}

}  // namespace
}  // namespace gourd
