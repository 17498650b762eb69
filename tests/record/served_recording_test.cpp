// Every game of the web server recorded, as --serve --record-dir has it:
// each game in a file of its own that no other game and no earlier server
// wrote, each a whole recording that replays to its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "app/game_session.h"
#include "app/recording_directory.h"
#include "core/console_observer.h"
#include "frontends/web/page_model.h"
#include "frontends/web/test_page.h"
#include "frontends/web/web_server.h"
#include "record/recording.h"
#include "support/scratch_folder.h"
#include "tools/replay/replay_run.h"

namespace gourd {
namespace {

constexpr std::string_view kVersion = GOURD_VERSION;

class ServedRecordings : public ::testing::Test {
 protected:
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
  web::Server server(
      options, picture::Font{},
      [&](Platform& platform, const web::GameLog&) {
        app::SessionPlan plan;
        std::string error;
        const auto file = directory->next(error);
        plan.recordTo = file.get();
        app::runSession(platform, plan);
      },
      nullptr);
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
