// The replay tool as a program: its transcript, exit statuses and refusals.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "game/flow/game_flow.h"
#include "picture/font.h"
#include "picture/raster.h"
#include "support/headless_game.h"
#include "support/png_reader.h"
#include "support/replay_runner.h"

namespace {

using gourd::testkit::ReplayRun;
using gourd::testkit::runReplay;

// Runs the replay tool on short key scripts and checks its exit status and the text of its
// transcript lines. Most tests hand the script's text and extra arguments to replay(), while one
// feeds it through standard input. Lines come in the order of play, so the first shows the opening
// prompt and the last two show how the game ended. The picture test also plays its keys in this
// process and takes those screens as the reference.
ReplayRun replay(const std::string& keys, const std::string& arguments = "") { return runReplay(keys, arguments); }

// The same, with the key script on standard input ("--keys -").
ReplayRun replayFromStandardInput(const std::string& keys) {
  // The process id keeps test processes that run side by side from sharing one file.
  const std::string keyFile = ::testing::TempDir() + "stdin_keys_" + std::to_string(getpid()) + ".txt";
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before the tool reads it.
  std::ofstream(keyFile, std::ios::binary) << keys;
  ReplayRun run = gourd::testkit::runReplayFile("-", "< " + keyFile);
  std::remove(keyFile.c_str());
  return run;
}

bool contains(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST(ReplayTool, QuitEndsWithStatusZeroAfterTheNamePrompt) {
  const ReplayRun run = replayFromStandardInput("quit\n");
  EXPECT_EQ(run.status, 0);
  // An assertion that stops the test, because the index size() - 2 below would wrap round on a
  // shorter transcript.
  ASSERT_GE(run.lines.size(), 3u);
  const std::string& prompt = run.lines.front();
  EXPECT_TRUE(contains(prompt, R"("at":"readLine")"));
  // Row 10 reads the prompt from column 5, inside the title box.
  EXPECT_TRUE(contains(prompt, R"("██  What is your bean's name?  )"));
  // The question has 25 characters, so from column 5 it ends at column 29; one blank follows and
  // the cursor waits at 31.
  EXPECT_TRUE(contains(prompt, R"("cursor":[10,31])"));
  EXPECT_TRUE(contains(run.lines[run.lines.size() - 2], R"("at":"exit")"));
  EXPECT_EQ(run.lines.back(), R"({"event":"exit","status":0})");
}

TEST(ReplayTool, ANameThatOnlyBeginsWithQuitPlaysOn) {
  const ReplayRun run = replay("QUITTER\n");
  EXPECT_EQ(run.status, 0);
  ASSERT_GE(run.lines.size(), 2u);
  // Running out of keys is a normal end with status 0, told apart from a quit by this record.
  EXPECT_TRUE(contains(run.lines[run.lines.size() - 2], R"("at":"end-of-keys")"));
  for (const std::string& line : run.lines) EXPECT_FALSE(contains(line, R"("at":"exit")"));
}

TEST(ReplayTool, ScreenRecordsHold25RowsOfTextAndColour) {
  const ReplayRun run = replay("EXIT\n", "--time 100");
  ASSERT_FALSE(run.lines.empty());
  const std::string& record = run.lines.front();
  const auto textAt = record.find(R"("text":[)");
  const auto fgAt = record.find(R"("fg":[)");
  ASSERT_NE(textAt, std::string::npos);
  ASSERT_NE(fgAt, std::string::npos);
  // The 6 skips the characters of "fg":[ so that the piece runs from the first quote up to the
  // closing bracket.
  const std::string fg = record.substr(fgAt + 6, record.find(']', fgAt) - fgAt - 6);
  // Each row is 80 digits and 2 quotes, and 24 commas stand between the 25 rows: 2050 + 24 = 2074
  // characters.
  EXPECT_EQ(fg.size(), 25u * 82 + 24) << "25 quoted strings of 80 digits";
  EXPECT_TRUE(contains(record, R"("bg":0)"));
}

TEST(ReplayTool, TonesAndTunesAreListedOnRequestOnly) {
  const ReplayRun quiet = replay("quit\n");
  const ReplayRun loud = replay("quit\n", "--tones");
  for (const std::string& line : quiet.lines) EXPECT_FALSE(contains(line, R"("event":"tone")"));
  EXPECT_EQ(loud.status, 0);
}

TEST(ReplayTool, TheSameKeysAndTimeGiveTheSameTranscript) {
  const ReplayRun first = replay("Blob\nred\nxyz", "--time 1234.5 --tones --clears");
  const ReplayRun second = replay("Blob\nred\nxyz", "--time 1234.5 --tones --clears");
  EXPECT_EQ(first.status, 0);
  EXPECT_EQ(first.lines, second.lines);
}

TEST(ReplayTool, MalformedScriptsAndArgumentsAreRefusedWithStatusTwo) {
  EXPECT_EQ(replay("quit{Nope}\n").status, 2);
  EXPECT_EQ(replay("quit\n", "--time -5").status, 2);
  EXPECT_EQ(replay("quit\n", "--time noon").status, 2);
  EXPECT_EQ(replay("quit\n", "--bogus").status, 2);
  EXPECT_EQ(replay("quit\n", "--png /nonexistent/folder").status, 2);
  const ReplayRun refused = replay("{Ctrl-Q}");
  EXPECT_TRUE(refused.lines.empty()) << "nothing runs before the script is accepted";
}

// Every screen record is also a PNG, numbered in order, exactly as the
// rasteriser draws it: the line input's cursor shows, the clears' screens
// only with --clears.
TEST(ReplayTool, PngWritesEachScreenRecordAsItsExactPicture) {
  const std::string folder = ::testing::TempDir() + "replay_png_" + std::to_string(getpid());
  std::filesystem::create_directories(folder);
  const std::string keys = "Blob\nred\n";
  const ReplayRun run = replay(keys, "--clears --png " + folder);
  gourd::testkit::HeadlessGame game(keys);
  game.run([](gourd::Game& g) { gourd::runGame(g); });
  std::string error;
  const std::optional<gourd::picture::Font> font = gourd::picture::loadFont(gourd::picture::kFontFile, error);
  ASSERT_TRUE(font) << error;

  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
  // A directory is listed in no set order. The numbers are padded to four digits, so sorting by
  // name restores the order of play up to 9999 pictures.
  std::sort(files.begin(), files.end());
  // Must hold before the loop, which uses one index for both the files and the recorded screens.
  ASSERT_EQ(files.size(), game.recorder.screens.size());
  EXPECT_EQ(run.lines.size(), files.size() + 1) << "one picture a screen record, and the exit record";
  for (std::size_t i = 0; i < files.size(); ++i) {
    const gourd::testkit::ScreenShot& shot = game.recorder.screens[i];
    char name[32];
    // Numbers start at 1, so index 0 gives a name that begins with 0001. The buffer has room for
    // 22 characters of shot.at; a longer one would be cut and the names would differ.
    std::snprintf(name, sizeof name, "%04zu-%s.png", i + 1, shot.at.c_str());
    EXPECT_EQ(files[i], name);
    const auto picture = gourd::testkit::readPngFile(folder + "/" + files[i]);
    ASSERT_TRUE(picture) << files[i];
    // Comparing inside EXPECT_TRUE keeps a failure from printing the pixel arrays; the file's name
    // is given instead.
    EXPECT_TRUE(picture->rgba == gourd::picture::rasterise(shot.screen, {true, shot.at == "readLine"}, *font).rgba)
        << files[i];
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
