// What gourd-replay writes, under faults: outputs that would clash with
// one another or with the input are refused before any work, a failed
// export (a full disk) leaves every file as it was, a transcript that
// cannot be written is status 2, and the transcript goes into a terminal
// only when asked for. The exports are streamed frame by frame, and give
// the same bytes as from footage kept whole.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/console_observer.h"
#include "frontends/headless/headless_platform.h"
#include "frontends/terminal/tmux_harness.h"
#include "picture/font.h"
#include "record/key_script.h"
#include "support/scratch_folder.h"
#include "support/small_disk.h"
#include "tools/replay/apng_export.h"
#include "tools/replay/cast_export.h"
#include "tools/replay/replay_run.h"

namespace gourd {
namespace {

constexpr const char* kPrecious = "PRECIOUS\n";
constexpr std::string_view kVersion = GOURD_VERSION;

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

class ReplayOutputs : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return folder_.file(name); }
  std::string write(const std::string& name, const std::string& text) const { return folder_.write(name, text); }
  // `arguments` with every F/ standing for this test's folder; standard
  // output into `out` if given (and then not read back).
  Ran run(std::string arguments, const std::string& out = "") const {
    for (std::size_t at; (at = arguments.find("F/")) != std::string::npos;)
      arguments.replace(at, 2, folder_.path() + "/");
    const std::string outFile = out.empty() ? file("out") : out;
    const int raw = std::system(
        (std::string(GOURD_REPLAY) + " " + arguments + " >" + outFile + " 2>" + file("err") + " </dev/null").c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, out.empty() ? testkit::readFile(outFile) : "",
            testkit::readFile(file("err"))};
  }
  // The names in `folder` but the test's own output files.
  std::vector<std::string> namesIn(const std::string& folder) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename();
      if (name != "out" && name != "err") names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  testkit::ScratchFolder folder_{"replay-outputs"};
};

struct Refusal {
  const char* name;
  const char* arguments;  // F/ stands for the folder, which holds quit.keys, game.rec and keep.cast
  const char* says;       // after "gourd-replay: "
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RefusedOutputs : public ReplayOutputs, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedOutputs, AreRefusedBeforeAnyWorkAndChangeNothing) {
  write("quit.keys", "quit\n");
  write("game.rec", "gourd-feud recording 1\ngame " + std::string(kVersion) +
                        "\nstart 43200.00\nkey 0.000 q\nkey 0.000 u\nkey 0.000 i\nkey 0.000 t\nkey 0.000 {Enter}\n"
                        "end 0.000 0\n");
  write("keep.cast", kPrecious);
  std::filesystem::create_directory(file("pictures"));
  write("pictures/0001-readLine.png", kPrecious);
  const std::vector<std::string> before = namesIn(folder_.path());
  const std::string recording = testkit::readFile(file("game.rec"));

  const Ran ran = run(GetParam().arguments);
  EXPECT_EQ(ran.status, 2);
  EXPECT_TRUE(ran.err.starts_with("gourd-replay: ")) << ran.err;
  EXPECT_NE(ran.err.find(GetParam().says), std::string::npos) << ran.err;
  EXPECT_EQ(ran.out, "") << "no replay ran";
  EXPECT_EQ(namesIn(folder_.path()), before);
  EXPECT_EQ(testkit::readFile(file("keep.cast")), kPrecious);
  EXPECT_EQ(testkit::readFile(file("game.rec")), recording);
  EXPECT_EQ(testkit::readFile(file("pictures/0001-readLine.png")), kPrecious);
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, RefusedOutputs,
    ::testing::Values(
        Refusal{"TwoExportsIntoOneFile", "--keys F/quit.keys --wav F/keep.cast --cast F/keep.cast",
                "--wav and --cast both name"},
        Refusal{"OneNewFileByTwoNames", "--keys F/quit.keys --wav F/new --apng F/./new", "--wav and --apng both name"},
        Refusal{"AnExportOverTheRecording", "--recording F/game.rec --wav F/game.rec", "is the file --recording reads"},
        Refusal{"AnExportOverTheKeyScript", "--keys F/quit.keys --cast F/quit.keys", "is the file --keys reads"},
        Refusal{"AnExportIntoADevice", "--keys F/quit.keys --cast F/keep.cast --wav /dev/full",
                "--wav '/dev/full' is not a regular file"},
        Refusal{"PicturesIntoAFolderWithFiles", "--keys F/quit.keys --png F/pictures", "--png needs an empty folder"},
        Refusal{"PicturesIntoNoFolder", "--keys F/quit.keys --png F/nowhere", "--png needs a folder that is there"},
        Refusal{"AnExportWithoutAName", "--keys F/quit.keys --wav ''", "--wav needs the name of a file"},
        Refusal{"AKeyScriptWithoutAName", "--keys ''", "--keys needs the name of a file"},
        Refusal{"ARecordingThatIsADevice", "--recording /dev/zero --wav F/a.wav", "'/dev/zero': it is not a regular"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

// A file's name is quoted whole, every control byte in it escaped, so that
// nothing in it reaches the terminal as a control sequence.
TEST_F(ReplayOutputs, FileNamesInMessagesAreQuotedWithTheirControlsEscaped) {
  const std::string keys = write("quit.keys", "quit\n");
  // The shell makes the names, ESC and BEL in them.
  const auto hostile = [](const std::string& folder) {
    return "\"$(printf '" + folder + "x\\033]0;owned\\007.rec')\"";
  };
  for (const std::string& arguments :
       {"--recording " + hostile("F/"), "--keys " + hostile("F/"), "--keys " + keys + " --wav " + hostile("F/nowhere/"),
        "--keys " + keys + " " + hostile("")}) {
    const Ran ran = run(arguments);
    SCOPED_TRACE(arguments);
    EXPECT_EQ(ran.status, 2);
    const std::string line = ran.err.substr(0, ran.err.find('\n'));
    EXPECT_TRUE(std::none_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        << line;
    EXPECT_NE(line.find("x\\x1b]0;owned\\x07.rec"), std::string::npos) << line;
  }
}

TEST_F(ReplayOutputs, AFailedExportOnAFullDiskLeavesEveryFileAsItWas) {
  const testkit::SmallDisk small(file("disk"), 64);
  if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string& disk = small.path();
  std::ofstream(disk + "/keep.cast") << kPrecious;
  std::ofstream(disk + "/sound.wav") << kPrecious;
  // The game's sound takes far more than the disk has.
  const Ran ran =
      run("--keys " + std::string(GOURD_GALLERY_KEYS) + " --cast " + disk + "/keep.cast --wav " + disk + "/sound.wav");
  EXPECT_EQ(ran.status, 2);
  EXPECT_TRUE(ran.err.starts_with("gourd-replay: cannot write '" + disk + "/")) << ran.err;
  EXPECT_TRUE(ran.err.ends_with("': No space left on device.\n")) << ran.err;
  EXPECT_EQ(namesIn(disk), (std::vector<std::string>{"keep.cast", "sound.wav"})) << "no temporary file is left";
  EXPECT_EQ(testkit::readFile(disk + "/keep.cast"), kPrecious);
  EXPECT_EQ(testkit::readFile(disk + "/sound.wav"), kPrecious);
}

// Ctrl+C (or any signal that ends it) in the middle of an export leaves no
// temporary file behind.
TEST_F(ReplayOutputs, AnExportEndedByASignalLeavesNothingBehind) {
  std::string keys;
  for (int i = 0; i < 200; ++i) keys += testkit::readFile(GOURD_GALLERY_KEYS);
  write("long.keys", keys);
  const std::string command = "exec " + std::string(GOURD_REPLAY) + " --keys " + file("long.keys") + " --apng " +
                              file("long.png") + " >/dev/null 2>/dev/null";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool writing = testkit::eventually([&] {
    const auto names = namesIn(folder_.path());
    return std::any_of(names.begin(), names.end(), [](const std::string& n) { return n.starts_with(".long.png."); });
  });
  kill(child, SIGTERM);
  int raw = 0;
  waitpid(child, &raw, 0);
  ASSERT_TRUE(writing) << "the export never began";
  EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGTERM) << raw;
  EXPECT_EQ(namesIn(folder_.path()), std::vector<std::string>{"long.keys"});
}

TEST_F(ReplayOutputs, ATranscriptThatCannotBeWrittenIsStatusTwo) {
  const std::string keys = write("quit.keys", "quit\n");
  const Ran ran = run("--keys " + keys, "/dev/full");
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.err, "gourd-replay: cannot write the transcript to standard output: No space left on device.\n");
}

TEST_F(ReplayOutputs, ExportsArePutInPlaceWholeWithTheModeOfANewFile) {
  const std::string keys = write("quit.keys", "quit\n");
  write("a.cast", kPrecious);
  const Ran ran = run("--keys " + keys + " --cast F/a.cast --wav F/a.wav");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_TRUE(testkit::readFile(file("a.cast")).starts_with("{\"version\": 2,")) << "asked for, it is replaced";
  EXPECT_TRUE(testkit::readFile(file("a.wav")).starts_with("RIFF"));
  EXPECT_EQ(namesIn(folder_.path()), (std::vector<std::string>{"a.cast", "a.wav", "quit.keys"}));
  const auto mode = std::filesystem::status(file("a.wav")).permissions();
  EXPECT_NE(mode & std::filesystem::perms::others_read, std::filesystem::perms::none) << "not a temporary file's mode";
}

// In a terminal the transcript would be pages of JSON: with exports, it is
// written there only when asked for.
TEST_F(ReplayOutputs, TheTranscriptGoesIntoATerminalOnlyWhenAskedFor) {
  if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string keys = write("quit.keys", "quit\n");
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "--transcript" : "exports only");
    const std::string cast = file(asked ? "asked.cast" : "quiet.cast");
    testkit::TmuxRun run(
        std::string(GOURD_REPLAY) + " --keys " + keys + " --cast " + cast + (asked ? " --transcript" : ""),
        "xterm-256color");
    ASSERT_TRUE(testkit::eventually([&] { return run.finished(); })) << run.screen();
    EXPECT_EQ(run.status(), 0);
    EXPECT_EQ(run.screen().find("\"event\":\"exit\"") != std::string::npos, asked) << run.screen();
    EXPECT_TRUE(testkit::readFile(cast).starts_with("{\"version\": 2,"));
  }
}

// Footage handed on frame by frame as the replay goes makes the same files
// as footage kept whole: long waits (frames longer than an animated PNG's
// longest delay) and blinking among it.
TEST(StreamedExports, AreTheBytesOfFootageKeptWhole) {
  std::string error;
  const auto font = picture::loadFont(picture::kFontFile, error);
  ASSERT_TRUE(font) << error;
  replay::ReplayInput input;
  input.keys = *parseKeyScript("Blob\nred\n{wait 1500}  r\n   p\n  s\n{wait 3}   r\n");
  input.timeOfDay = headless::HeadlessPlatform::kNoon;
  ConsoleObserver quiet;
  Footage kept;
  replay::runReplay(input, quiet, &kept);
  std::ostringstream keptCast;
  std::ostringstream keptApng;
  replay::writeCast(keptCast, kept);
  replay::writeApng(keptApng, kept, *font);

  std::ostringstream streamedCast;
  std::ostringstream streamedApng;
  replay::CastWriter cast(streamedCast);
  replay::ApngWriter apng(streamedApng, *font);
  struct Both : FrameSink {
    FrameSink& a;
    FrameSink& b;
    Both(FrameSink& x, FrameSink& y) : a(x), b(y) {}
    void frame(const Frame& frame, double until) override {
      a.frame(frame, until);
      b.frame(frame, until);
    }
  } both(cast, apng);
  Footage streamed;
  replay::runReplay(input, quiet, &streamed, &both);
  EXPECT_TRUE(streamed.frames.empty()) << "no frame is kept";
  cast.finish(streamed.length());
  apng.finish(streamed.length());
  EXPECT_GT(kept.frames.size(), 10u);
  EXPECT_EQ(streamedCast.str(), keptCast.str());
  EXPECT_TRUE(streamedApng.str() == keptApng.str());
}

}  // namespace
}  // namespace gourd
