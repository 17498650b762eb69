// The replay tool with recordings and exports, as a program: a recording
// gives the transcript its keys give, a bad one is named in one sentence
// with status 2 (after the transcript up to where it went wrong), and the
// export files are written for key scripts too.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "support/scratch_folder.h"

namespace {

// Runs the replay program through the shell and checks its exit status, standard output and
// standard error. The fixture gives each test a scratch folder for key scripts or recordings;
// run() sends both output streams to files there and reads them back once the program has ended.
// Recordings start from a shared header, so a test adds only the lines that matter to it. Bad
// recordings are parameters of one test, which compares the whole message.
constexpr std::string_view kVersion = GOURD_VERSION;

std::string header() { return "gourd-feud recording 1\ngame " + std::string(kVersion) + "\nstart 43200.00\n"; }

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

class RecordingReplay : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return folder_.file(name); }
  std::string write(const std::string& name, const std::string& text) const { return folder_.write(name, text); }
  Ran run(const std::string& arguments) const {
    // The arguments reach the shell unquoted: one string may hold several, but a path with a space
    // would be split. Each run overwrites the same two files, so their text is copied into the
    // result.
    const int raw = std::system(
        (std::string(GOURD_REPLAY) + " " + arguments + " >" + file("out") + " 2>" + file("err") + " </dev/null")
            .c_str());
    // The shell's result is a wait status and must be decoded first; -1 stands for a shell that
    // did not exit normally.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, gourd::testkit::readFile(file("out")),
            gourd::testkit::readFile(file("err"))};
  }
  gourd::testkit::ScratchFolder folder_{"replay-rec"};
};

TEST_F(RecordingReplay, ARecordingGivesTheTranscriptOfItsKeys) {
  const std::string keys = write("quit.keys", "quit\n");
  const std::string recording = write(
      "quit.rec", header() + "key 0.000 q\nkey 0.000 u\nkey 0.000 i\nkey 0.000 t\nkey 0.000 {Enter}\nend 0.000 0\n");
  const Ran fromKeys = run("--keys " + keys + " --tones --clears");
  const Ran fromRecording = run("--recording " + recording + " --tones --clears");
  EXPECT_EQ(fromRecording.status, 0);
  EXPECT_EQ(fromRecording.err, "");
  EXPECT_EQ(fromRecording.out, fromKeys.out);
}

struct BadCase {
  // Also the last part of the test's name, so it must be unique and keep to letters and digits.
  const char* name;
  std::string recording;
  std::string says;  // after "gourd-replay: FILE, "
  bool transcript;   // the replay ran as far as the line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class BadRecording : public RecordingReplay, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadRecording, IsNamedAtItsLineWithStatusTwo) {
  const BadCase& c = GetParam();
  const std::string recording = write("bad.rec", c.recording);
  const Ran ran = run("--recording " + recording);
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.err, "gourd-replay: '" + recording + "', " + c.says + "\n");
  EXPECT_EQ(ran.out.empty(), !c.transcript);
  if (c.transcript) {
    EXPECT_TRUE(ran.out.ends_with("{\"event\":\"exit\",\"status\":2}\n")) << ran.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, BadRecording,
    ::testing::Values(BadCase{"CutOff", header() + "key 0.000 q\nkey 0.000 u\n",
                              "line 5: the recording is cut off here, before the game waits for a key.", true},
                      BadCase{"FromAnotherVersion", "gourd-feud recording 1\ngame 0.0.1\nstart 43200.00\n",
                              "line 2: recorded by gourd-feud '0.0.1', whose game may differ from this one's (" +
                                  std::string(kVersion) + ").",
                              false},
                      BadCase{"AKeyTooMany",
                              header() + "key 0.000 q\nkey 0.000 u\nkey 0.000 i\nkey 0.000 t\nkey 0.000 {Enter}\n"
                                         "key 0.000 x\nend 0.000 0\n",
                              "line 9: the game ends here, but the recording has a key.", true}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST_F(RecordingReplay, ArgumentsThatDoNotGoTogetherAreRefused) {
  const std::string keys = write("quit.keys", "quit\n");
  const std::string recording = write("quit.rec", header());
  // The empty argument is spelled std::string() because the elements of the braced list must share
  // one type.
  for (const std::string& arguments :
       {"--recording " + recording + " --keys " + keys, "--recording " + recording + " --time 5", std::string(),
        "--keys " + keys + " --wav", "--keys " + keys + " --wav /nonexistent/sound.wav"}) {
    const Ran ran = run(arguments);
    EXPECT_EQ(ran.status, 2) << arguments;
    EXPECT_EQ(ran.out, "") << arguments;
    EXPECT_TRUE(ran.err.starts_with("gourd-replay: ")) << arguments;
  }
}

TEST_F(RecordingReplay, ExportsAreWrittenForKeyScriptsToo) {
  const std::string keys = write("quit.keys", "quit\n");
  const Ran ran =
      run("--keys " + keys + " --wav " + file("a.wav") + " --cast " + file("a.cast") + " --apng " + file("a.png"));
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_TRUE(gourd::testkit::readFile(file("a.wav")).starts_with("RIFF"));
  EXPECT_TRUE(gourd::testkit::readFile(file("a.cast")).starts_with("{\"version\": 2,"));
  const std::string png = gourd::testkit::readFile(file("a.png"));
  EXPECT_TRUE(png.starts_with("\x89PNG\r\n\x1a\n"));
  // The signature alone would also fit a still picture; the acTL chunk is what makes a PNG
  // animated.
  EXPECT_NE(png.find("acTL"), std::string::npos);
}

TEST_F(RecordingReplay, AGameOverTwelveHoursLongIsNotExported) {
  // Twelve hours are 43200 seconds, so a wait of 50000 passes the limit. It comes before Enter,
  // while the game still runs.
  const std::string keys = write("long.keys", "quit{wait 50000}\n");
  const Ran ran = run("--keys " + keys + " --cast " + file("long.cast"));
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.err, "gourd-replay: the game lasts over 12 hours, too long to export\n");
  EXPECT_EQ(gourd::testkit::readFile(file("long.cast")), "");
}

}  // namespace
