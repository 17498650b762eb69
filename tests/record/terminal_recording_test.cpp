// gourd-feud's --record and --play in a real terminal emulator: a game
// played in tmux is written down key by key and replays as it ended; a
// recording plays back at its pace and ends with status 0, or at once on
// Esc; and recordings that cannot be played are refused in one sentence
// before the terminal is touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "frontends/terminal/tmux_harness.h"
#include "record/recording.h"
#include "support/scratch_folder.h"
#include "support/small_disk.h"

namespace gourd {
namespace {

using testkit::eventually;
using testkit::TmuxRun;

constexpr const char* kNamePrompt = "What is your bean's name?";
constexpr std::string_view kVersion = GOURD_VERSION;

class TerminalRecording : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return folder_.file(name); }
  std::string write(const std::string& name, const std::string& text) const { return folder_.write(name, text); }
  std::string header() const { return recordingHeader(kVersion, 43200); }

  testkit::ScratchFolder folder_{"recording"};
};

TEST_F(TerminalRecording, AGamePlayedIsWrittenDownAndReplaysAsItEnded) {
  if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string recording = file("game.rec");
  TmuxRun run(std::string(GOURD_FEUD) + " --record " + recording, "xterm-256color");
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.sendKeys("q u i t Enter");
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 0);

  const auto read = parseRecording(testkit::readFile(recording), kVersion);
  ASSERT_TRUE(read);
  ASSERT_TRUE(read->complete());
  std::string typed;
  for (const RecordedEvent& event : read->events)
    if (event.type == RecordedEvent::Type::key)
      typed += event.key.kind == Key::Kind::enter ? '\n' : char(event.key.code);
  EXPECT_EQ(typed, "quit\n");
  EXPECT_EQ(read->events.back().type, RecordedEvent::Type::end);
  EXPECT_EQ(read->events.back().status, 0);

  const int replayed = std::system((std::string(GOURD_REPLAY) + " --recording " + recording + " >/dev/null").c_str());
  EXPECT_EQ(WEXITSTATUS(replayed), 0);
}

TEST_F(TerminalRecording, APlaybackKeepsThePaceOfItsKeysAndEndsWithStatusZero) {
  if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  // "quit" typed slowly: the game ends itself, with status 0.
  const std::string recording = write("slow.rec", header() +
                                                      "key 2.000 q\nkey 2.800 u\nkey 3.600 i\nkey 4.400 t\n"
                                                      "key 5.200 {Enter}\nend 5.200 0\n");
  TmuxRun run(std::string(GOURD_FEUD) + " --play " + recording, "xterm-256color");
  // A key that is typed (not Esc) changes nothing.
  ASSERT_TRUE(eventually([&] { return run.screen().find(std::string(kNamePrompt) + " qu") != std::string::npos; }))
      << run.screen();
  run.sendKeys("x");
  EXPECT_FALSE(run.finished()) << "half of the name is shown before the rest comes";
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(run.errors(), "");
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
}

TEST_F(TerminalRecording, EscEndsAPlaybackAtOnce) {
  if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string recording = write("long.rec", header() + "key 600.000 q\nend 600.000 0\n");
  TmuxRun run(std::string(GOURD_FEUD) + " --play " + recording, "xterm-256color");
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.sendKeys("Escape");
  ASSERT_TRUE(eventually([&] { return run.finished(); }, std::chrono::seconds(20))) << run.screen();
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
}

TEST_F(TerminalRecording, APlaybackThatPartsFromItsGameEndsInOneSentenceNamingTheLine) {
  if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string recording = write("edited.rec", header() + "key 1.000 q\nclock 43201.00\n");
  TmuxRun run(std::string(GOURD_FEUD) + " --play " + recording, "xterm-256color");
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 2);
  EXPECT_EQ(run.errors(), "gourd-feud: '" + recording +
                              "', line 5: the game waits for a key here, but the recording has a clock reading.\n");
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
}

struct SignalCase {
  const char* name;
  int signal;
};

void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class EndedBySignal : public TerminalRecording, public ::testing::WithParamInterface<SignalCase> {};

// A playback in the terminal ended from outside ends as any game does,
// blaming nothing.
TEST_P(EndedBySignal, APlaybackInTheTerminalEndsAsAnyGame) {
  if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string recording = write("long.rec", header() + "key 600.000 q\nend 600.000 0\n");
  TmuxRun run(std::string(GOURD_FEUD) + " --play " + recording, "xterm-256color");
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.signal(GetParam().signal);
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 128 + GetParam().signal);
  EXPECT_EQ(run.errors(), "");
}

// The window leaves these signals to their defaults; the recording still
// gets its stop line, and the program still ends of the signal.
TEST_P(EndedBySignal, AWindowsRecordingGetsItsStopLine) {
  const std::string recording = file("window.rec");
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec " + std::string(GOURD_FEUD) +
                              " --window --record " + recording + " </dev/null >/dev/null 2>" + file("errors");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The recording's first lines are written once the window is open.
  const bool started = eventually([&] {
    const std::string text = testkit::readFile(recording);
    return std::count(text.begin(), text.end(), '\n') >= 3;
  });
  kill(child, GetParam().signal);
  int raw = 0;
  waitpid(child, &raw, 0);
  ASSERT_TRUE(started) << testkit::readFile(file("errors"));
  EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == GetParam().signal) << raw;
  const std::string text = testkit::readFile(recording);
  const auto read = parseRecording(text, kVersion);
  ASSERT_TRUE(read) << text;
  ASSERT_TRUE(read->complete()) << text;
  EXPECT_EQ(read->events.back().type, RecordedEvent::Type::stop);
  EXPECT_EQ(read->events.back().status, 128 + GetParam().signal);
}

// A disk that fills while the game is played: the game ends at once with
// status 2, the terminal put back, one sentence then, and the recording
// kept up to its last whole line.
TEST_F(TerminalRecording, ARecordingThatCanNoLongerBeWrittenEndsTheGameWithStatusTwo) {
  if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const testkit::SmallDisk small(file("disk"), 64);
  if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string& disk = small.path();
  // All but one page of the disk taken: the recording fills it within a few hundred keys.
  std::ofstream(disk + "/filler") << std::string(60 * 1024, 'x');
  const std::string recording = disk + "/game.rec";
  TmuxRun run(std::string(GOURD_FEUD) + " --record " + recording, "xterm-256color");
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  for (int i = 0; i < 20 && !run.finished(); ++i) run.paste(std::string(40, 'a'));
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 2);
  EXPECT_EQ(run.errors(), "gourd-feud: cannot write the recording '" + recording +
                              "' (No space left on device): it stops at its last whole line.\n");
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
  const std::string text = testkit::readFile(recording);
  EXPECT_TRUE(text.ends_with("\n"));
  const auto read = parseRecording(text, kVersion);
  ASSERT_TRUE(read) << text;
  EXPECT_FALSE(read->complete());
  EXPECT_GT(read->events.size(), 100u);
}

// The terminal restores itself and ends the program of a signal such as
// SIGUSR1 at once: the recording still gets its stop line.
TEST_F(TerminalRecording, ASignalThatEndsTheTerminalAtOnceStillGivesTheRecordingItsStopLine) {
  if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string recording = file("deadly.rec");
  TmuxRun run(std::string(GOURD_FEUD) + " --record " + recording, "xterm-256color");
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.signal(SIGUSR1);
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 128 + SIGUSR1);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
  const std::string text = testkit::readFile(recording);
  const auto read = parseRecording(text, kVersion);
  ASSERT_TRUE(read) << text;
  ASSERT_TRUE(read->complete()) << text;
  EXPECT_EQ(read->events.back().status, 128 + SIGUSR1);
}

// Xlib ends the program with exit(1) when its display goes away: the
// recording still gets its stop line, with that status.
TEST_F(TerminalRecording, ALostDisplayGivesTheWindowsRecordingItsStopLine) {
  if (std::system("command -v Xvfb >/dev/null") != 0) GTEST_SKIP() << "Xvfb is not installed";
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const pid_t server = fork();
  ASSERT_GE(server, 0);
  if (server == 0) {
    close(fds[0]);
    const int quiet = ::open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    dup2(quiet, STDOUT_FILENO);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  for (char c = 0; read(fds[0], &c, 1) == 1 && c != '\n';) number += c;
  close(fds[0]);
  ASSERT_FALSE(number.empty()) << "Xvfb did not start";

  const std::string recording = file("lost.rec");
  const std::string command = "DISPLAY=:" + number + " SDL_AUDIODRIVER=dummy exec " + std::string(GOURD_FEUD) +
                              " --window --record " + recording + " </dev/null >/dev/null 2>/dev/null";
  const pid_t game = fork();
  ASSERT_GE(game, 0);
  if (game == 0) {
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  const bool started = eventually([&] {
    const std::string text = testkit::readFile(recording);
    return std::count(text.begin(), text.end(), '\n') >= 3;
  });
  kill(server, SIGTERM);
  int raw = 0;
  waitpid(server, &raw, 0);
  waitpid(game, &raw, 0);
  ASSERT_TRUE(started);
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  const std::string text = testkit::readFile(recording);
  const auto read = parseRecording(text, kVersion);
  ASSERT_TRUE(read) << text;
  ASSERT_TRUE(read->complete()) << text;
  EXPECT_EQ(read->events.back().type, RecordedEvent::Type::stop);
  EXPECT_EQ(read->events.back().status, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         ::testing::Values(SignalCase{"Sigterm", SIGTERM}, SignalCase{"Sighup", SIGHUP},
                                           SignalCase{"Sigint", SIGINT}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// With neither a terminal nor a display nothing is played, and so nothing
// is left where the recording would have been.
TEST_F(TerminalRecording, NowhereToPlayLeavesNoRecordingBehind) {
  const std::string recording = file("never.rec");
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(GOURD_FEUD) +
                              " --record " + recording + " </dev/null >/dev/null 2>/dev/null";
  const int raw = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 1);
  EXPECT_FALSE(std::ifstream(recording).good()) << "an empty recording was left at " << recording;
}

enum class Made { file, fifo };

struct Refusal {
  const char* name;
  std::string recording;  // written to the file FILE stands for; empty for none
  const char* arguments;  // after the program, FILE standing for the file
  const char* says;
  Made made = Made::file;
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class Refused : public TerminalRecording, public ::testing::WithParamInterface<Refusal> {};

// Standard input and output are not a terminal here: a recording that
// cannot be had is refused before the program looks for one, without
// waiting on a FIFO for its other end, and what FILE was stays as it was.
TEST_P(Refused, InOneSentenceWithStatusTwo) {
  const Refusal& c = GetParam();
  std::string arguments = c.arguments;
  const std::string path = file("r");
  if (c.made == Made::fifo) {
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  } else if (!c.recording.empty()) {
    write("r", c.recording);
  }
  if (const auto at = arguments.find("FILE"); at != std::string::npos) arguments.replace(at, 4, path);
  const std::string errors = file("errors");
  const int raw = std::system(
      ("timeout 60 " + std::string(GOURD_FEUD) + " " + arguments + " </dev/null >/dev/null 2>" + errors).c_str());
  EXPECT_EQ(WEXITSTATUS(raw), 2);
  const std::string said = testkit::readFile(errors);
  EXPECT_NE(said.find(c.says), std::string::npos) << said;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  if (c.made == Made::file) {
    EXPECT_EQ(testkit::readFile(path), c.recording);
  }
}

const std::string kPrecious = "PRECIOUS\n";

INSTANTIATE_TEST_SUITE_P(
    Recordings, Refused,
    ::testing::Values(
        Refusal{"NoSuchFile", "", "--play /nonexistent/game.rec", "'/nonexistent/game.rec': it cannot be read"},
        Refusal{"AnotherVersion", "gourd-feud recording 1\ngame 0.1\nstart 0.00\n", "--play FILE",
                "line 2: recorded by"},
        Refusal{"ABadLine", "gourd-feud recording 1\ngame " + std::string(GOURD_VERSION) + "\nstart 0.00\nkey x\n",
                "--play FILE", "line 4:"},
        Refusal{"TooLargeToBeOne", std::string(kLargestRecording + 1, '#'), "--play FILE",
                "is too large to be a recording"},
        Refusal{"ALineTooLongToBeOne", std::string(kLongestRecordingLine + 1, 'k') + "\n", "--play FILE",
                "line 1: the line is longer than"},
        Refusal{"PlayingAFifo", "", "--play FILE", "it is not a regular file", Made::fifo},
        Refusal{"PlayingADevice", "", "--play /dev/zero", "'/dev/zero': it is not a regular file"},
        Refusal{"PlayingNoFile", "", "--play ''", "--play needs the name of a file"},
        Refusal{"NowhereToWrite", "", "--record /nonexistent/game.rec",
                "cannot record into '/nonexistent/game.rec': No such file or directory"},
        Refusal{"OverAFile", kPrecious, "--record FILE",
                "that file is there already, and a recording never replaces one"},
        Refusal{"IntoAFifo", "", "--record FILE", "it is a FIFO", Made::fifo},
        Refusal{"IntoADevice", "", "--record /dev/null", "cannot record into '/dev/null': it is a device"},
        Refusal{"IntoNoFile", "", "--record ''", "--record needs the name of a file"},
        Refusal{"RecordAndPlay", "", "--record a.rec --play b.rec", "do not go together"},
        Refusal{"NoFile", "", "--record", "--record"},
        Refusal{"ServedIntoAMissingParent", "", "--serve 127.0.0.1:0 --record-dir /nonexistent/games",
                "cannot make the directory '/nonexistent/games'"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd
