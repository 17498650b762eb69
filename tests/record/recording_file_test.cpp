// A recording's file on disk: made only where nothing is, every write
// checked, whole lines kept when the disk is full (on /dev/full and on a
// small tmpfs where this machine lets the tests mount one), its stop line
// written from where a signal handler stands, and the recorder's two ways
// on when the recording can no longer be written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/console.h"
#include "core/program_end.h"
#include "frontends/headless/headless_platform.h"
#include "game/flow/game_flow.h"
#include "record/key_script.h"
#include "record/recorder.h"
#include "record/recording.h"
#include "record/recording_file.h"
#include "support/scratch_folder.h"
#include "support/small_disk.h"

namespace gourd {
namespace {

// RecordingFile is put to work on real paths, and the results are read back from the disk as well
// as asked of the object. A file is made by create, takes lines through write until one fails or a
// closing line is in, and is finished by close, stopNow or discardUnused. After a failed write,
// failure() holds the sentence for the user, and the last test follows that sentence through a
// Recorder to whoever is told of it.
constexpr std::string_view kFileGame = "test";

class RecordingFiles : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return folder_.file(name); }
  testkit::ScratchFolder folder_{"recording-file"};
};

// Built from a descriptor because create refuses devices. The result is null where /dev/full
// cannot be opened, so callers assert it before use.
std::unique_ptr<RecordingFile> onDevFull() {
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  return fd < 0 ? nullptr : std::make_unique<RecordingFile>(fd, "/dev/full");
}

TEST_F(RecordingFiles, AreMadeNewWithTheirLinesWrittenAtOnce) {
  std::string error;
  const auto made = RecordingFile::create(file("new.rec"), error);
  ASSERT_TRUE(made) << error;
  EXPECT_TRUE(made->write("gourd-feud recording 1\n"));
  // Read while the file is still open: after close, a line held back in a buffer would have been
  // flushed and the check would prove nothing.
  EXPECT_EQ(testkit::readFile(file("new.rec")), "gourd-feud recording 1\n") << "nothing waits in a buffer";
  EXPECT_TRUE(made->close());
  EXPECT_EQ(made->failure(), "");
}

struct ThereAlready {
  const char* name;
  // The middle of the error sentence, between the path and the full stop, compared word for word.
  const char* says;
  void (*make)(const std::string& path);
};

void PrintTo(const ThereAlready& c, std::ostream* os) { *os << c.name; }

class RefusedPlace : public RecordingFiles, public ::testing::WithParamInterface<ThereAlready> {};

// Nothing that is there is opened, so a FIFO cannot block the program, and
// nothing that is there changes.
TEST_P(RefusedPlace, IsNamedInOneSentenceAndLeftAsItWas) {
  const ThereAlready& c = GetParam();
  const std::string path = file("there");
  c.make(path);
  struct stat before {};
  // lstat looks at the entry itself. stat would follow the link that leads nowhere and fail, and
  // no inode of the link could be compared.
  ASSERT_EQ(lstat(path.c_str(), &before), 0);
  std::string error;
  bool taken = false;
  EXPECT_FALSE(RecordingFile::create(path, error, &taken));
  EXPECT_TRUE(taken);
  EXPECT_EQ(error, "cannot record into '" + path + "': " + c.says + ".");
  struct stat after {};
  ASSERT_EQ(lstat(path.c_str(), &after), 0);
  // The same inode shows that the entry was not replaced, the same size that a file was not
  // emptied: the 9 bytes of "PRECIOUS\n" are still 9.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_size, before.st_size);
  EXPECT_FALSE(std::filesystem::exists(file("target"))) << "a link is not followed";
}

INSTANTIATE_TEST_SUITE_P(
    Places, RefusedPlace,
    ::testing::Values(ThereAlready{"ARecording", "that file is there already, and a recording never replaces one",
                                   [](const std::string& path) { std::ofstream(path) << "PRECIOUS\n"; }},
                      ThereAlready{"AFifo", "it is a FIFO, and a recording is written only into a new file",
                                   [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }},
                      ThereAlready{"ADirectory", "it is a directory, and a recording is written only into a new file",
                                   [](const std::string& path) { std::filesystem::create_directory(path); }},
                      ThereAlready{
                          "ALinkToNothing", "it is a symbolic link, and a recording is written only into a new file",
                          [](const std::string& path) {
                            // The target lies in the same folder and is not created, so a create
                            // that followed the link would leave a file there for the test to
                            // find.
                            std::filesystem::create_symlink(std::filesystem::path(path).parent_path() / "target", path);
                          }}),
    [](const ::testing::TestParamInfo<ThereAlready>& info) { return info.param.name; });

TEST_F(RecordingFiles, ADeviceIsRefusedAsOne) {
  std::string error;
  EXPECT_FALSE(RecordingFile::create("/dev/null", error));
  EXPECT_EQ(error, "cannot record into '/dev/null': it is a device, and a recording is written only into a new file.");
}

TEST_F(RecordingFiles, AFullDeviceFailsTheFirstWriteAndTakesNoMore) {
  const auto full = onDevFull();
  ASSERT_TRUE(full);
  EXPECT_FALSE(full->write("gourd-feud recording 1\n"));
  EXPECT_EQ(full->failure(),
            "cannot write the recording '/dev/full' (No space left on device): it stops at its last whole line.");
  // The first failure is final: later lines are turned down, and close reports it as well.
  EXPECT_FALSE(full->write("key 1.000 a\n"));
  EXPECT_FALSE(full->close());
}

// A tmpfs of 64 KiB fills in the middle of a line: the file keeps the
// lines before it, whole.
TEST_F(RecordingFiles, AFullDiskKeepsTheLastWholeLine) {
  const testkit::SmallDisk small(file("disk"), 64);
  if (!small.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
  const std::string& disk = small.path();
  std::string error;
  auto recording = RecordingFile::create(disk + "/game.rec", error);
  ASSERT_TRUE(recording) << error;
  // Each line is 2 + 997 + 1 = 1000 bytes. 64 KiB is 65536 bytes, which is no multiple of that, so
  // the space runs out inside a line and not between two.
  const std::string line = "# " + std::string(997, 'x') + "\n";
  int written = 0;
  while (recording->write(line)) ++written;
  EXPECT_GT(written, 10);
  EXPECT_NE(recording->failure().find("No space left on device"), std::string::npos) << recording->failure();
  // What was written of the line that did not fit must be gone again: a size of written * 1000
  // leaves no room for a piece of it.
  EXPECT_EQ(std::filesystem::file_size(disk + "/game.rec"), written * line.size());
}

TEST_F(RecordingFiles, TheStopLineFollowsTheLastLineOnceAndNeverAnEnd) {
  std::string error;
  auto stopped = RecordingFile::create(file("stopped.rec"), error);
  ASSERT_TRUE(stopped) << error;
  const std::string header = recordingHeader(kFileGame, 43200);
  // One write may carry several lines; here the header and two events go in together, and the last
  // timed one is at 2.500.
  ASSERT_TRUE(stopped->write(header + "key 2.500 a\nclock 43202.50\n"));
  stopped->stopNow(143);
  // The second stop must change nothing, so the status read back below is still 143.
  stopped->stopNow(129);
  EXPECT_FALSE(stopped->write("key 3.000 b\n")) << "nothing follows the stop line";
  const std::string text = testkit::readFile(file("stopped.rec"));
  const auto read = parseRecording(text, kFileGame);
  ASSERT_TRUE(read) << text;
  ASSERT_TRUE(read->complete()) << text;
  EXPECT_EQ(read->events.back().status, 143);
  // The stop's time may not fall behind the last key's 2.500, however little real time the test
  // has taken. The upper bound allows for a slow machine and would catch a time of day such as
  // 43202.50 put there by mistake.
  EXPECT_GE(read->events.back().seconds, 2.5);
  EXPECT_LT(read->events.back().seconds, 60.0);

  // Ended before its first lines: no file is left, rather than one that is no recording.
  auto empty = RecordingFile::create(file("empty.rec"), error);
  empty->stopNow(143);
  EXPECT_FALSE(std::filesystem::exists(file("empty.rec")));

  auto ended = RecordingFile::create(file("ended.rec"), error);
  ASSERT_TRUE(ended->write(header + "end 1.000 0\n"));
  // An end line already closes this recording, so the stop adds nothing and the text stays as it
  // was, byte for byte.
  ended->stopNow(143);
  EXPECT_EQ(testkit::readFile(file("ended.rec")), header + "end 1.000 0\n");
}

TEST_F(RecordingFiles, OnlyItsOwnUnusedFileIsRemoved) {
  std::string error;
  auto unused = RecordingFile::create(file("unused.rec"), error);
  unused->discardUnused();
  EXPECT_FALSE(std::filesystem::exists(file("unused.rec")));

  auto used = RecordingFile::create(file("used.rec"), error);
  ASSERT_TRUE(used->write("gourd-feud recording 1\n"));
  // A single successful write makes the file a used one, and from then on discardUnused leaves it
  // alone.
  used->discardUnused();
  EXPECT_TRUE(std::filesystem::exists(file("used.rec")));

  // Another file put in its place meanwhile is not the recording's to remove.
  auto replaced = RecordingFile::create(file("replaced.rec"), error);
  std::ofstream(file("other")) << "someone else's\n";
  // The rename puts a different file under the recording's path. The name still matches, so going
  // by the name alone would delete what belongs to somebody else.
  std::filesystem::rename(file("other"), file("replaced.rec"));
  replaced->discardUnused();
  EXPECT_EQ(testkit::readFile(file("replaced.rec")), "someone else's\n");
}

struct FailureCase {
  const char* name;
  bool heard;  // the recorder's owner asked to hear of it: the game goes on
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class RecordingLost : public ::testing::TestWithParam<FailureCase> {};

TEST_P(RecordingLost, EndsTheGameAtOnceOrLetsItGoOnAsAsked) {
  const auto full = onDevFull();
  ASSERT_TRUE(full);
  headless::HeadlessPlatform platform(*parseKeyScript("Blob\nred\n  r\n   p\n"));
  std::vector<std::string> told;
  // The recorder is made inside the script's run, so that an end thrown as early as its
  // constructor would still be caught and kept in run.end.
  const auto run = headless::runScript([&] {
    // An empty FailureNotice means that nobody asked to hear of a failure, and then the failure
    // ends the game.
    Recorder recorder(platform, *full, kFileGame,
                      GetParam().heard ? Recorder::FailureNotice([&](const std::string& s) { told.push_back(s); })
                                       : Recorder::FailureNotice());
    Console console(recorder);
    Game game{console, {}};
    recorder.record([&] { runGame(game); });
  });
  if (GetParam().heard) {
    // Exactly one message is expected, although the game goes on and has more keys to record after
    // the first write has failed.
    EXPECT_EQ(told, std::vector<std::string>{full->failure()});
    EXPECT_TRUE(run.outOfKeys) << "the game went on to its last key";
  } else {
    EXPECT_TRUE(told.empty());
    ASSERT_TRUE(run.end);
    EXPECT_EQ(run.end->status, kExitRecordingFailed);
    // The user is given the file's own sentence as the reason, not one made up by the recorder.
    EXPECT_EQ(run.end->reason, full->failure());
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, RecordingLost,
                         ::testing::Values(FailureCase{"TheGameEnds", false}, FailureCase{"TheGameGoesOn", true}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd
