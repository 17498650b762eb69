// Every game of the web server recorded, as --serve --record-dir has it:
// each game in a file of its own that no other game and no earlier server
// wrote, each a whole recording that replays to its end; and a recording
// that cannot be made or kept is said in the server's log under its game,
// keeps its whole lines, and ends no game.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "app/game_session.h"
#include "app/recording_directory.h"
#include "app/served_game.h"
#include "core/console_observer.h"
#include "frontends/web/log_pipe.h"
#include "frontends/web/test_page.h"
#include "frontends/web/web_server.h"
#include "record/recording.h"
#include "support/eventually.h"
#include "support/page_model.h"
#include "support/scratch_folder.h"
#include "tools/replay/replay_run.h"

namespace gourd {
namespace {

constexpr std::string_view kVersion = GOURD_VERSION;

class ServedRecordings : public ::testing::Test {
 protected:
  // One game played to its end (the page quits) on a server with a log,
  // `meanwhile` done once the game has begun; the log's lines.
  std::string playOneGame(app::RecordingDirectory& directory, const std::function<void()>& meanwhile) {
    testkit::LogPipe pipe;
    std::string logged;
    {
      web::ServerLog log(pipe.output());
      web::ServeOptions options;
      options.host = "127.0.0.1";
      options.port = "0";
      web::Server server(options, picture::Font{}, app::servedGame(&directory), &log);
      const unsigned short port = server.listen().port();
      std::thread serving([&] { server.run(); });
      testkit::TestPage page(port);
      EXPECT_TRUE(page.readUntil([](const web::PageModel& m) { return m.cursorShown(); }));
      meanwhile();
      page.send(web::textMessage("quit"));
      page.send(web::keyMessage(Key::Kind::enter));
      EXPECT_TRUE(page.readToClose());
      EXPECT_EQ(page.model.gameOver, 0) << "the game went on to its end";
      server.stop();
      serving.join();
    }
    return pipe.readNow();
  }

  testkit::ScratchFolder folder_{"served"};
};

TEST_F(ServedRecordings, EveryGameIsAWholeRecordingInANewFile) {
  std::ofstream(folder_.path() + "/game-1.rec") << "an earlier server's game";
  std::string error;
  const auto directory = app::RecordingDirectory::open(folder_.path(), error);
  ASSERT_TRUE(directory) << error;

  web::ServeOptions options;
  options.host = "127.0.0.1";
  options.port = "0";
  web::Server server(options, picture::Font{}, app::servedGame(directory.get()), nullptr);
  const unsigned short port = server.listen().port();
  std::thread serving([&] { server.run(); });
  {
    testkit::TestPage first(port);
    testkit::TestPage second(port);
    for (testkit::TestPage* page : {&first, &second}) {
      ASSERT_TRUE(page->connected());
      page->send(web::textMessage("quit"));
      page->send(web::keyMessage(Key::Kind::enter));
    }
    EXPECT_TRUE(first.readToClose());
    EXPECT_TRUE(second.readToClose());
  }
  server.stop();
  serving.join();

  EXPECT_EQ(testkit::readFile(folder_.path() + "/game-1.rec"), "an earlier server's game");
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) names.insert(entry.path().filename());
  EXPECT_EQ(names, (std::set<std::string>{"game-1.rec", "game-2.rec", "game-3.rec"}));
  for (const char* name : {"game-2.rec", "game-3.rec"}) {
    SCOPED_TRACE(name);
    const auto recording = parseRecording(testkit::readFile(folder_.path() + "/" + name), kVersion);
    ASSERT_TRUE(recording);
    EXPECT_TRUE(recording->complete());
    replay::ReplayInput input;
    input.recording = recording;
    ConsoleObserver quiet;
    const replay::ReplayOutcome outcome = replay::runReplay(input, quiet, nullptr);
    EXPECT_FALSE(outcome.trouble);
    EXPECT_EQ(outcome.status, 0);
  }
}

TEST_F(ServedRecordings, ADirectoryGoneDuringPlayIsLoggedAndTheGamePlaysOn) {
  const std::string games = folder_.path() + "/games";
  std::string error;
  const auto directory = app::RecordingDirectory::open(games, error);
  ASSERT_TRUE(directory) << error;
  std::filesystem::remove(games);
  const std::string logged = playOneGame(*directory, [] {});
  EXPECT_NE(logged.find("Z game 1: recording failed: cannot record into '" + games + "/game-1.rec'"), std::string::npos)
      << logged;
  EXPECT_NE(logged.find("The game is played unrecorded.\n"), std::string::npos) << logged;
  EXPECT_NE(logged.find("game 1 ended"), std::string::npos) << logged;
}

// A disk that takes no more: a limit on the size of a file (the signal
// it sends ignored) fails a write as a full disk does. It comes after the
// recording's first lines, or before any, which leaves no file at all.
TEST_F(ServedRecordings, ADiskThatTakesNoMoreIsLoggedAndKeepsWholeLines) {
  for (const bool afterFirstLines : {true, false}) {
    SCOPED_TRACE(afterFirstLines ? "after the first lines" : "from the start");
    testkit::ScratchFolder folder("full");
    std::string error;
    const auto directory = app::RecordingDirectory::open(folder.path(), error);
    ASSERT_TRUE(directory) << error;
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto signalBefore = std::signal(SIGXFSZ, SIG_IGN);
    const std::string file = folder.path() + "/game-1.rec";
    const auto limitTo = [&](rlim_t bytes) {
      rlimit limit = before;
      limit.rlim_cur = bytes;
      ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    };
    if (!afterFirstLines) limitTo(0);
    const std::string logged = playOneGame(*directory, [&] {
      if (!afterFirstLines) return;
      ASSERT_TRUE(testkit::eventually([&] { return std::filesystem::file_size(file) > 0; }));
      limitTo(std::filesystem::file_size(file) + 10);
    });
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, signalBefore);

    EXPECT_NE(logged.find("Z game 1: recording failed: cannot write the recording '" + file + "'"), std::string::npos)
        << logged;
    EXPECT_NE(logged.find("game 1 ended"), std::string::npos) << logged;
    if (!afterFirstLines) {
      EXPECT_FALSE(std::filesystem::exists(file));
      continue;
    }
    const std::string kept = testkit::readFile(file);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), '\n') << "whole lines only";
    const auto recording = parseRecording(kept, kVersion);
    ASSERT_TRUE(recording) << kept;
    EXPECT_FALSE(recording->complete());
  }
}

TEST_F(ServedRecordings, AMissingDirectoryIsMadeWhereItsParentIs) {
  std::string error;
  EXPECT_TRUE(app::RecordingDirectory::open(folder_.path() + "/games", error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(folder_.path() + "/games"));
  EXPECT_FALSE(app::RecordingDirectory::open(folder_.path() + "/nowhere/games", error));
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(folder_.path() + "/nowhere"));
  std::ofstream(folder_.path() + "/a-file") << "x";
  EXPECT_FALSE(app::RecordingDirectory::open(folder_.path() + "/a-file", error));
  EXPECT_EQ(testkit::readFile(folder_.path() + "/a-file"), "x");
}

}  // namespace
}  // namespace gourd
