// Recordings played back: a recording cut off anywhere replays to its last
// event and says so, one edited so that it no longer fits the game is
// refused at the line where they part, and a viewer's Esc ends a playback
// while Space, + and - pause it and set its pace.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/program_end.h"
#include "frontends/headless/headless_platform.h"
#include "game/flow/game_flow.h"
#include "record/key_script.h"
#include "record/playback.h"
#include "record/recorder.h"
#include "record/transcript.h"
#include "tools/replay/replay_run.h"

namespace gourd {
namespace {

// A scripted game is played on a headless platform, and the text its recorder wrote becomes the
// material for the tests: whole, cut short or with lines changed. Two routes lead from that text
// to a result. replayRecording takes it through parseRecording and replay::runReplay and keeps the
// transcript and outcome, while the later tests lay a gourd::Playback over a platform that types,
// keeps time or throws. The recording and its whole replay are shared by the tests of a suite, so
// a test that edits lines works on a copy.
constexpr std::string_view kPlaybackGame = "test";
// Name, colour, two turns and a Ctrl+C at the third throw: status 130.
constexpr std::string_view kShortGame = "Blob\nred\n  r\n   p\n   {Ctrl-C}x";

// The recorder stands between the platform and the console, so what the game asks of its console
// reaches the platform through it. runScript goes round the outside and takes in the game's end,
// so the text can still be returned afterwards. The script is dereferenced unchecked: keys must be
// one that parseKeyScript accepts.
std::string recordOnHeadless(std::string_view keys, double start) {
  headless::HeadlessPlatform headless(*parseKeyScript(keys), start);
  RecordingText out;
  Recorder recorder(headless, out, kPlaybackGame);
  Console console(recorder);
  Game game{console, {}};
  headless::runScript([&] { recorder.record([&] { runGame(game); }); });
  return out.text();
}

// A last line without its newline counts as a line too, so "a\nb" and "a\nb\n" both give two.
// Passing the result to joined therefore gives a text whose last line is ended, whatever the input
// was.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// When refused is set, no game was run: the transcript is empty and the outcome is still the
// default one, so tests look at refused first.
struct Replayed {
  bool refused = false;
  std::vector<std::string> transcript;
  replay::ReplayOutcome outcome;
};

Replayed replayRecording(const std::string& text) {
  Replayed run;
  replay::ReplayInput input;
  input.recording = parseRecording(text, kPlaybackGame);
  if (!input.recording) {
    run.refused = true;
    return run;
  }
  std::ostringstream out;
  TranscriptWriter writer(out, true, true);
  run.outcome = replay::runReplay(input, writer, nullptr);
  // The exit has to be written before the text is split into lines, because the cut-off test
  // counts it among the two lines it leaves out of its comparison.
  writer.exit(run.outcome.status);
  run.transcript = lines(out.str());
  return run;
}

// The fixture shares its name with the class under test. Inside these tests a bare Playback means
// the fixture, so the player is written gourd::Playback, which finds the class declared directly
// in gourd before the unnamed namespace is looked into.
class Playback : public ::testing::Test {
 protected:
  // Fixtures derived from this one inherit both functions, so googletest runs them again for each
  // derived suite: the pointers are filled anew before its first test and freed after its last.
  // The recording has to be made first, since the whole replay is made from it.
  static void SetUpTestSuite() {
    recording_ = new std::string(recordOnHeadless(kShortGame, headless::HeadlessPlatform::kNoon));
    whole_ = new Replayed(replayRecording(*recording_));
  }
  static void TearDownTestSuite() {
    delete recording_;
    delete whole_;
  }
  static const std::string& recording() { return *recording_; }
  static const Replayed& whole() { return *whole_; }

 private:
  static inline std::string* recording_ = nullptr;
  static inline Replayed* whole_ = nullptr;
};

TEST_F(Playback, AWholeRecordingReplaysToTheGamesOwnEnd) {
  EXPECT_FALSE(whole().outcome.trouble);
  EXPECT_EQ(whole().outcome.status, kExitBreak);
  // Edits further down replace or cut at the first clock line; without one, firstLine would give
  // them an index past the end.
  EXPECT_NE(recording().find("\nclock "), std::string::npos) << "the rolls read the clock";
  // The AnotherStatus edit replaces the last three characters of the last line, so it counts on a
  // status of three digits here.
  EXPECT_TRUE(recording().ends_with(" 130\n"));
}

// Cut after any line, or inside it, the recording is refused (in its first
// lines) or replays exactly what the whole one did up to that point.
TEST_F(Playback, CutOffAnywhereItReplaysToThatPointAndSaysSo) {
  const std::vector<std::string> all = lines(recording());
  // kept stops short of all.size(), so the complete recording, which would replay without trouble,
  // is not among the cuts.
  for (std::size_t kept = 0; kept < all.size(); ++kept) {
    const std::string head = joined({all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept)});
    // Each count of lines is tried twice: cut cleanly after a newline, and with the next line
    // added but for its last character. At the very last line "end ... 130" turns into "end ...
    // 13" with no newline, which must count as cut off and not as an end with status 13.
    for (const std::string& cut : {head, head + all[kept].substr(0, all[kept].size() - 1)}) {
      SCOPED_TRACE("kept " + std::to_string(kept) + " lines, then \"" + cut.substr(head.size()) + "\"");
      const Replayed run = replayRecording(cut);
      if (kept < 3) {
        EXPECT_TRUE(run.refused);
        continue;
      }
      ASSERT_FALSE(run.refused);
      ASSERT_TRUE(run.outcome.trouble);
      EXPECT_TRUE(run.outcome.trouble->cutOff);
      EXPECT_EQ(run.outcome.trouble->line, static_cast<int>(kept));
      EXPECT_EQ(run.outcome.status, replay::kInputError);
      // All but the last screen and the exit are the whole replay's own.
      ASSERT_GE(run.transcript.size(), 2u);
      // The size check before this keeps the unsigned subtraction from wrapping round to a huge
      // count.
      const auto shown = run.transcript.size() - 2;
      // std::equal is given no end for the second range, so a longer first range would read past
      // the whole transcript.
      ASSERT_LE(shown, whole().transcript.size());
      EXPECT_TRUE(std::equal(run.transcript.begin(), run.transcript.begin() + static_cast<std::ptrdiff_t>(shown),
                             whole().transcript.begin()));
    }
  }
}

// The search begins at index 3, behind the header. If nothing matches, the result is all.size(),
// which is no element, so a caller that writes through the index needs a line it knows to be
// there.
std::size_t firstLine(const std::vector<std::string>& all, std::string_view start) {
  for (std::size_t i = 3; i < all.size(); ++i)
    if (all[i].starts_with(start)) return i;
  return all.size();
}

// A key line at the time of the last timed line before `at`, so that time
// does not go back.
std::string keyBefore(const std::vector<std::string>& all, std::size_t at) {
  std::string time = "0.000";
  for (std::size_t i = 3; i < at; ++i) {
    // A clock line's second word is a time of day and not the time since the start, so it is
    // passed over. After "key 2.500 a" and "clock 43202.50" the result is "key 2.500 x".
    if (all[i].starts_with("clock ")) continue;
    std::istringstream words(all[i]);
    std::string event;
    words >> event >> time;
  }
  return "key " + time + " x";
}

struct EditCase {
  const char* name;
  // Changes the lines; gives the index of the line the replay must name.
  std::function<std::size_t(std::vector<std::string>&)> edit;
  // Looked for anywhere inside the message, so the words round it are free to change.
  const char* says;
};

// googletest calls this when it prints a parameter; without it a failure would show the struct's
// raw bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Playback already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class Edited : public Playback, public ::testing::WithParamInterface<EditCase> {};

TEST_P(Edited, RecordingsAreRefusedAtTheLineWhereTheyPartFromTheGame) {
  std::vector<std::string> all = lines(recording());
  const std::size_t at = GetParam().edit(all);
  const Replayed run = replayRecording(joined(all));
  ASSERT_FALSE(run.refused);
  ASSERT_TRUE(run.outcome.trouble);
  // A recording that parts from the game must not be reported like one that merely stops too soon.
  EXPECT_FALSE(run.outcome.trouble->cutOff);
  EXPECT_EQ(run.outcome.trouble->line, static_cast<int>(at) + 1);
  EXPECT_NE(run.outcome.trouble->message.find(GetParam().says), std::string::npos) << run.outcome.trouble->message;
  EXPECT_EQ(run.outcome.status, replay::kInputError);
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, Edited,
    ::testing::Values(EditCase{"AKeyWhereTheGameReadsTheClock",
                               [](std::vector<std::string>& all) {
                                 // The key takes the place of the reading instead of going in
                                 // front of it, so the game's first request for the time meets a
                                 // key.
                                 const std::size_t at = firstLine(all, "clock ");
                                 all[at] = keyBefore(all, at);
                                 return at;
                               },
                               "the game reads the clock here, but the recording has a key"},
                      EditCase{"AReadingWhereTheGameWaitsForAKey",
                               [](std::vector<std::string>& all) {
                                 // Index 3 holds the first event, and the first thing the game
                                 // asks for is the name, which needs a key.
                                 all[3] = "clock 1.00";
                                 return std::size_t{3};
                               },
                               "the game waits for a key here, but the recording has a clock reading"},
                      EditCase{"TheEndTooEarly",
                               [](std::vector<std::string>& all) {
                                 const std::size_t at = firstLine(all, "clock ");
                                 // The reading itself goes too. The vector then has exactly at
                                 // lines, so the end pushed next lands on index at.
                                 all.resize(at);
                                 all.push_back("end 100.000 130");
                                 return at;
                               },
                               "the game reads the clock here, but the recording has the game's end"},
                      EditCase{"AnotherStatus",
                               [](std::vector<std::string>& all) {
                                 all.back().replace(all.back().size() - 3, 3, "255");
                                 return all.size() - 1;
                               },
                               "the game ends with status 130 here, but the recording has status 255"},
                      EditCase{"KeysAfterTheGameEnded",
                               [](std::vector<std::string>& all) {
                                 // The search runs over the end line as well, so the new key bears
                                 // the end's own time. With 10 lines it goes in at index 9 and the
                                 // end moves to 10, which makes the result 11 - 2 = 9.
                                 all.insert(all.end() - 1, keyBefore(all, all.size()));
                                 return all.size() - 2;
                               },
                               "the game ends here, but the recording has a key"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST_F(Playback, AnEndFromOutsideEndsTheReplayThereWithItsStatus) {
  std::vector<std::string> all = lines(recording());
  all.resize(firstLine(all, "clock "));
  // The cut is the same as for TheEndTooEarly, but a stop may come at any point of the game, so
  // here it is no trouble and its status becomes the replay's.
  all.push_back("stop 100.000 143");
  const Replayed run = replayRecording(joined(all));
  EXPECT_FALSE(run.outcome.trouble);
  EXPECT_EQ(run.outcome.status, 143);
}

// A headless platform with a keyboard: `typed` keys come one a call of
// keyBefore; each wait it was asked for is noted.
class TypingPlatform : public headless::HeadlessPlatform {
 public:
  explicit TypingPlatform(std::deque<Key> typed) : HeadlessPlatform({}), typed_(std::move(typed)) {}

  std::optional<Key> keyBefore(double seconds, const Screen& screen, WaitKind kind) override {
    waits.push_back(seconds);
    // A typed key is returned at once without moving the clock. With none left the headless
    // platform does the waiting, and as it was given an empty script no key of its own gets in the
    // way.
    if (typed_.empty()) return HeadlessPlatform::keyBefore(seconds, screen, kind);
    const Key key = typed_.front();
    typed_.pop_front();
    return key;
  }

  std::vector<double> waits;

 private:
  std::deque<Key> typed_;
};

TEST_F(Playback, KeysComeAtTheirTimesAndTheViewersEscEndsThePlaybackAnyOtherKeyIsIgnored) {
  const auto parsed = parseRecording(recording(), kPlaybackGame);
  ASSERT_TRUE(parsed);
  const double firstKey = parsed->events.front().seconds;

  TypingPlatform quiet({});
  gourd::Playback watched(quiet, *parsed);
  Console console(watched);
  EXPECT_EQ(console.readLine("Name", true), "Blob");
  // The comparison is exact, which holds because at its own pace the playback asks for the very
  // time in the recording, with no arithmetic in between.
  EXPECT_NE(std::find(quiet.waits.begin(), quiet.waits.end(), firstKey), quiet.waits.end());
  EXPECT_GE(quiet.elapsed(), firstKey);

  // The x and the unnamed key must neither end the playback nor reach the game as part of the
  // name.
  TypingPlatform typing({Key::character('x'), Key::named(Key::Kind::other), Key::named(Key::Kind::escape)});
  gourd::Playback stopped(typing, *parsed);
  Console viewed(stopped);
  const auto end = runProgram([&] { viewed.readLine("Name", true); });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, kExitQuit);
  EXPECT_TRUE(stopped.endedByViewer());
  // Nearly all of the recording is still unplayed at this point; ended must accept that, since it
  // was the viewer who stopped it.
  EXPECT_NO_THROW(stopped.ended(end->status));
  EXPECT_EQ(typing.waits.size(), 3u) << "two keys passed over, then the Esc";
}

// A viewer at a keyboard who types each key a second after the last, and
// what the playback handed on: tones and captions.
class Viewer : public headless::HeadlessPlatform {
 public:
  explicit Viewer(std::string typed) : HeadlessPlatform({}), typed_(std::move(typed)) {}

  // While keys are left, the limit in seconds is not looked at: the next key comes one second on,
  // even if that is later than asked. This gives the pace cases their fixed count of one second a
  // key.
  std::optional<Key> keyBefore(double seconds, const Screen& screen, WaitKind kind) override {
    if (typed_.empty()) return HeadlessPlatform::keyBefore(seconds, screen, kind);
    waitUntil(elapsed() + 1, screen);
    const char key = typed_.front();
    typed_.erase(0, 1);
    return Key::character(static_cast<std::uint8_t>(key));
  }
  // The length is noted as the playback passes it on, in the viewer's seconds, which is where a
  // change of pace shows.
  void queueTone(double start, double seconds, double hz) override {
    tones.push_back(seconds);
    HeadlessPlatform::queueTone(start, seconds, hz);
  }
  void caption(std::string_view text) override { captions.emplace_back(text); }

  std::vector<double> tones;  // their lengths
  std::vector<std::string> captions;

 private:
  std::string typed_;
};

struct PaceCase {
  const char* name;
  const char* typed;
  double rate;          // the game's seconds a second of the viewer's
  // Each key comes after one second at the pace set before it. For "++++++" that is 1 + 2 + 4 + 8
  // + 8 + 8 = 31, for "-----" 1 + 0.5 + 0.25 + 0.25 + 0.25 = 2.25. A paused second adds nothing,
  // so " + " gives 1.
  double gameAfter;     // the game's clock once the last key is typed
  const char* caption;  // the last one
};

void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class Pace : public Playback, public ::testing::WithParamInterface<PaceCase> {};

// The keys change the game's clock and the length of its tones, never
// their pitch; the caption says so.
TEST_P(Pace, KeysSetThePaceOfTheGamesClockAndTones) {
  const PaceCase& c = GetParam();
  const auto parsed = parseRecording(recording(), kPlaybackGame);
  ASSERT_TRUE(parsed);
  Viewer viewer(c.typed);
  // Held in an optional so that it can be destroyed while the viewer lives on to show the caption
  // left behind.
  std::optional<gourd::Playback> playback;
  playback.emplace(viewer, *parsed, "game.rec");
  Screen screen;
  playback->waitUntil(playback->elapsed(), screen);  // takes in every key typed
  // Taken after the last key, so that the difference further down holds the wait alone and not the
  // seconds spent typing.
  const double typing = viewer.elapsed();
  EXPECT_NEAR(playback->elapsed(), c.gameAfter, 1e-9) << "keys typed a second apart";
  const double before = playback->elapsed();
  playback->queueTone(before, 2, 440);
  playback->waitUntil(before + 1, screen);
  // One second of the game lasts 1 / rate of the viewer's: 0.125 at 8x, 4 at 1/4x.
  EXPECT_NEAR(viewer.elapsed() - typing, 1 / c.rate, 1e-9);
  ASSERT_FALSE(viewer.tones.empty());
  // The tone of two game seconds is shortened or stretched by the same rule, to 0.25 at 8x and 8
  // at 1/4x.
  EXPECT_NEAR(viewer.tones.back(), 2 / c.rate, 1e-9);
  ASSERT_FALSE(viewer.captions.empty());
  EXPECT_EQ(viewer.captions.back(), c.caption);
  playback.reset();
  EXPECT_EQ(viewer.captions.back(), "") << "the caption goes with the playback";
}

INSTANTIATE_TEST_SUITE_P(Keys, Pace,
                         ::testing::Values(PaceCase{"OwnPace", "", 1, 0, "playing 'game.rec'"},
                                           PaceCase{"OtherKeysIgnored", "xq", 1, 2, "playing 'game.rec'"},
                                           PaceCase{"Faster", "+", 2, 1, "playing 'game.rec' at 2x"},
                                           PaceCase{"EqualsIsPlus", "=", 2, 1, "playing 'game.rec' at 2x"},
                                           PaceCase{"FastestIs8x", "++++++", 8, 31, "playing 'game.rec' at 8x"},
                                           PaceCase{"Slower", "-", 0.5, 1, "playing 'game.rec' at 1/2x"},
                                           PaceCase{"SlowestIsAQuarter", "-----", 0.25, 2.25,
                                                    "playing 'game.rec' at 1/4x"},
                                           PaceCase{"BackToItsOwn", "+-", 1, 3, "playing 'game.rec'"},
                                           PaceCase{"PausedAndOn", "  ", 1, 1, "playing 'game.rec'"},
                                           PaceCase{"PacedWhilePaused", " + ", 2, 1, "playing 'game.rec' at 2x"}),
                         [](const ::testing::TestParamInfo<PaceCase>& info) { return info.param.name; });

TEST_F(Playback, WhatIsLeftOfTheSoundGoesOnAtTheNewPace) {
  const auto parsed = parseRecording(recording(), kPlaybackGame);
  ASSERT_TRUE(parsed);
  Viewer viewer("+");
  gourd::Playback playback(viewer, *parsed);
  // At 1x the tone is handed on with its full 3 seconds. When the + arrives, 1 of them has
  // sounded, and the remaining 2 are queued again as 2 / 2 = 1 second, hence the two lengths
  // expected.
  playback.queueTone(0, 3, 440);
  Screen screen;
  playback.waitUntil(playback.elapsed(), screen);  // the + comes a second in
  EXPECT_EQ(viewer.tones, (std::vector<double>{3, 1})) << "two of the game's seconds left, at 2x";
  // No name was given to this playback, so the caption speaks of "a recording".
  EXPECT_EQ(viewer.captions.back(), "playing a recording at 2x");
}

// The front end ends the program while a recording plays (a signal, the
// window closed, a front end that failed): the program ends so, and the
// recording, which has more to play, is not blamed.
class EndingAtKeyPlatform : public headless::HeadlessPlatform {
 public:
  explicit EndingAtKeyPlatform(std::function<void()> end) : HeadlessPlatform({}), end_(std::move(end)) {}
  std::optional<Key> keyBefore(double, const Screen&, WaitKind) override {
    // Each end passed in by the cases throws, so with them the return after it is not reached.
    end_();
    return std::nullopt;
  }

 private:
  std::function<void()> end_;
};

struct OutsideEnd {
  const char* name;
  std::function<void()> end;
  int status;
};

void PrintTo(const OutsideEnd& c, std::ostream* os) { *os << c.name; }

class EndedFromOutside : public Playback, public ::testing::WithParamInterface<OutsideEnd> {};

TEST_P(EndedFromOutside, ThePlaybackEndsAsAnyGameDoes) {
  const auto parsed = parseRecording(recording(), kPlaybackGame);
  ASSERT_TRUE(parsed);
  EndingAtKeyPlatform platform(GetParam().end);
  gourd::Playback playback(platform, *parsed);
  Console console(playback);
  Game game{console, {}};
  // runProgram turns whatever leaves the game into an end with a status; the plain runtime_error,
  // which carries none, comes out as kExitFatal.
  const auto end = runProgram([&] { runGame(game); });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->status, GetParam().status);
  // Events are still waiting to be played, yet ended must not complain, because the front end was
  // the one to stop.
  EXPECT_NO_THROW(playback.ended(end->status));
  EXPECT_TRUE(playback.endedFromOutside());
}

INSTANTIATE_TEST_SUITE_P(Ends, EndedFromOutside,
                         ::testing::Values(OutsideEnd{"ClosedWindow",
                                                      [] {
                                                        throw ProgramEnd{kExitQuit, {}};
                                                      },
                                                      kExitQuit},
                                           OutsideEnd{"Terminated",
                                                      [] {
                                                        throw ProgramEnd{143, {}};
                                                      },
                                                      143},
                                           OutsideEnd{"HungUp",
                                                      [] {
                                                        throw ProgramEnd{129, {}};
                                                      },
                                                      129},
                                           OutsideEnd{"Interrupted",
                                                      [] {
                                                        // The recording itself closes with 130 too, so for
                                                        // this case the status proves little;
                                                        // endedFromOutside tells the two ends apart.
                                                        throw ProgramEnd{130, {}};
                                                      },
                                                      130},
                                           OutsideEnd{"AFailingFrontEnd",
                                                      [] { throw std::runtime_error("the terminal is gone"); },
                                                      kExitFatal}),
                         [](const ::testing::TestParamInfo<OutsideEnd>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd
