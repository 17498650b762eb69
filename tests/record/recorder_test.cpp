// The recorder: every key and clock reading the game takes, in order, and
// the last line for each way the program can end, whoever ended it.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/clock.h"
#include "core/console.h"
#include "core/program_end.h"
#include "frontends/headless/headless_platform.h"
#include "game/flow/game_flow.h"
#include "record/key_script.h"
#include "record/recorder.h"

namespace gourd {
namespace {

// Games are played from a key script through a Recorder laid over a headless platform, and the
// text it wrote is read back. The parameterised test lets the script or an exception from the
// platform's third wait end the game, then compares the closing line and the recorded keys. The
// last test runs no game: it asks the console for the time directly, so the whole text can be
// foretold.
constexpr std::string_view kRecorderGame = "test";

// The headless platform, with an end from outside at its nth wait for sound.
class EndingAtWaitPlatform : public headless::HeadlessPlatform {
 public:
  EndingAtWaitPlatform(std::string_view keys, int waits, std::function<void()> end)
      : HeadlessPlatform(*parseKeyScript(keys)), waits_(waits), end_(std::move(end)) {}

  void waitUntil(double seconds, const Screen& screen) override {
    // A case without an end does no counting. With waits at 3 the third call brings it to 0 and
    // runs the end before the wait is passed on; later calls go below 0, so it does not run again.
    if (end_ && --waits_ == 0) end_();
    HeadlessPlatform::waitUntil(seconds, screen);
  }

 private:
  int waits_;
  std::function<void()> end_;
};

// The text must end with a newline, which the search passes over by starting at size() - 2. For
// "ab\ncd\n" it finds index 2 and returns "cd". Without an earlier newline, npos + 1 is 0 and the
// one line comes back.
std::string lastLine(const std::string& text) {
  const std::size_t end = text.find_last_of('\n', text.size() - 2);
  return text.substr(end + 1, text.size() - end - 2);
}

struct EndCase {
  const char* name;
  const char* keys;
  std::function<void()> end;  // at the platform's third wait
  const char* last;           // the last line, without its time
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class RecorderEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(RecorderEnds, WriteWhoEndedTheGameAndHow) {
  const EndCase& c = GetParam();
  EndingAtWaitPlatform platform(c.keys, 3, c.end);
  RecordingText out;
  Recorder recorder(platform, out, kRecorderGame);
  Console console(recorder);
  Game game{console, {}};
  headless::runScript([&] { recorder.record([&] { runGame(game); }); });

  const auto read = parseRecording(out.text(), kRecorderGame);
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->complete());
  const std::string last = lastLine(out.text());
  // Takes out the time in the middle: "stop 12.345 143" becomes "stop 143".
  EXPECT_EQ(last.substr(0, last.find(' ')) + last.substr(last.rfind(' ')), c.last);
  std::string typed;
  for (const RecordedEvent& event : read->events)
    if (event.type == RecordedEvent::Type::key)
      typed += event.key.kind == Key::Kind::enter ? '\n' : char(event.key.code);
  // A prefix is enough, since an end from outside leaves later keys of the script untaken.
  EXPECT_TRUE(std::string(c.keys).starts_with(typed)) << typed;
}

INSTANTIATE_TEST_SUITE_P(Endings, RecorderEnds,
                         ::testing::Values(EndCase{"TheGameItself", "quit\n", nullptr, "end 0"},
                                           EndCase{"ASignal", "Blob\nred\n  r\n   p\n",
                                                   [] {
                                                     throw ProgramEnd{143, {}};
                                                   },
                                                   "stop 143"},
                                           EndCase{"AFailingFrontEnd", "Blob\nred\n  r\n   p\n",
                                                   [] { throw std::runtime_error("the terminal is gone"); },
                                                   "stop 255"}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

TEST(Recorder, WritesEveryReadingAsTheGameGotIt) {
  headless::HeadlessPlatform platform(*parseKeyScript("Blob\nred\n"), 12345.678);
  RecordingText out;
  Recorder recorder(platform, out, kRecorderGame);
  Console console(recorder);
  const float first = console.timeOfDay();
  platform.waitUntil(10.5, console.screen());
  const float second = console.timeOfDay();
  // Readings are cut to hundredths, not rounded: 12345.678 is written as 12345.67, and 10.5
  // seconds later 12356.178 as 12356.17.
  EXPECT_EQ(out.text(), recordingHeader(kRecorderGame, 12345.678) + "clock 12345.67\nclock 12356.17\n");
  EXPECT_EQ(first, timeOfDayReading(12345.678));
  EXPECT_EQ(second, timeOfDayReading(12356.178));
}

}  // namespace
}  // namespace gourd
