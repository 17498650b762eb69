// The server on 127.0.0.1 with a scripted game, through test pages: the
// updates rebuild the screens of the headless run of the same keys and start
// time; a page that goes frees its game; every limit is answered as
// documented; broken, oversized and partial input does no harm; and
// connections that never become games do not crowd out one that does.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/console.h"
#include "frontends/headless/headless_platform.h"
#include "frontends/web/page_model.h"
#include "frontends/web/web_server.h"
#include "record/key_script.h"
#include "support/eventually.h"
#include "support/headless_game.h"
#include "test_page.h"

namespace gourd::web {
namespace {

using testkit::eventually;
using testkit::TestPage;

constexpr double kNoon = headless::HeadlessPlatform::kNoon;

// A game that uses every part of the protocol: colours and background, a
// blinking word, a tune and a tone, a line read, scrolling, clears, a key
// wait, and the time of day.
void scriptedGame(Console& con) {
  con.setScreenMode(9);
  con.setColour(14, 1);
  con.clearScreen();
  con.printLine("A scripted game");
  con.setColour(28);
  con.printText("blinks");
  con.playMusic("MF T240 L16 O3 CDEFG");
  con.playTone(440, 2);
  con.setColour(7);
  const std::string name = con.readLine("Name", true);
  con.printLine("Hello, " + name);
  for (int i = 0; i < 30; ++i) con.printLine("line " + std::to_string(i));
  con.waitKey();
  con.setColour(15, 4);
  con.clearScreen();
  con.printNumber(static_cast<int>(con.timeOfDay() / 3600), true);
  con.waitKey();
}

void scriptedOnThePlatform(Platform& platform, const GameLog&) {
  Console con(platform);
  scriptedGame(con);
}

bool showsText(const PageModel& model, const std::string& text) {
  for (int row = 1; row <= Screen::kRows; ++row)
    if (testkit::HeadlessGame::text(model.screen(), row).find(text) != std::string::npos) return true;
  return false;
}

// The whole screen, for comparing.
std::string picture(const Screen& screen) {
  std::string out = std::to_string(screen.background()) + "\n";
  for (int row = 1; row <= Screen::kRows; ++row) {
    out += testkit::HeadlessGame::text(screen, row) + "|" + testkit::HeadlessGame::colours(screen, row) + "\n";
  }
  return out;
}

class Served : public ::testing::Test {
 protected:
  void serve(ServeOptions options, GameBody body = scriptedOnThePlatform) {
    options.host = "127.0.0.1";
    options.port = "0";
    options.startTimeOfDay = kNoon;
    server_ = std::make_unique<Server>(options, picture::Font{}, std::move(body), nullptr);
    port_ = server_->listen().port();
    thread_ = std::thread([this] { server_->run(); });
  }

  void TearDown() override {
    if (!server_) return;
    server_->stop();
    thread_.join();
  }

  std::unique_ptr<Server> server_;
  std::thread thread_;
  unsigned short port_ = 0;
};

TEST_F(Served, TheUpdatesRebuildTheScreensOfTheHeadlessRun) {
  const std::string keys = "Zoë\nxy";
  testkit::Recorder recorder;
  headless::HeadlessPlatform platform(*parseKeyScript(keys), kNoon);
  Console console(platform);
  console.setObserver(&recorder);
  ASSERT_FALSE(headless::runScript([&] { scriptedGame(console); }).outOfKeys);

  serve({});
  TestPage page(port_);
  ASSERT_TRUE(page.connected());
  std::vector<std::string> shown;
  page.model.afterScreen = [&](const PageModel& m) { shown.push_back(picture(m.screen())); };
  page.send(textMessage("Zoë"));
  page.send(keyMessage(Key::Kind::enter));
  page.send(textMessage("xy"));
  ASSERT_TRUE(page.readToClose());
  EXPECT_FALSE(page.broken);
  EXPECT_EQ(page.model.gameOver, 0);
  EXPECT_EQ(page.closeCode, 1000);

  // Every screen the game waited on was shown, in order.
  std::size_t at = 0;
  for (const testkit::ScreenShot& shot : recorder.screens) {
    if (shot.at == "clearScreen") continue;
    const std::string expected = picture(shot.screen);
    while (at < shown.size() && shown[at] != expected) ++at;
    ASSERT_LT(at, shown.size()) << "never shown, at " << shot.at << ":\n" << expected;
  }
  // The same tones, in order, of the same lengths.
  std::vector<headless::QueuedTone> expectedTones;
  for (const auto& tone : platform.timeline())
    if (tone.hz > 0) expectedTones.push_back(tone);
  ASSERT_EQ(page.model.tones.size(), expectedTones.size());
  for (std::size_t i = 0; i < expectedTones.size(); ++i) {
    EXPECT_EQ(page.model.tones[i].hz, expectedTones[i].hz) << "tone " << i;
    EXPECT_EQ(page.model.tones[i].seconds, expectedTones[i].seconds) << "tone " << i;
  }
}

TEST_F(Served, APageThatGoesFreesItsGame) {
  serve({});
  for (int i = 0; i < 3; ++i) {
    TestPage page(port_);
    ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.screenRecords() > 0; }));
    ASSERT_TRUE(eventually([&] { return server_->games() == 1; }));
    if (i == 0) page.drop();  // without a WebSocket close
    // (the others leave by the destructor's plain close of the socket)
  }
  EXPECT_TRUE(eventually([&] { return server_->games() == 0; }));
}

struct LimitCase {
  const char* name;
  std::function<void(ServeOptions&)> limit;
  std::function<void(TestPage&)> act;
  Notice notice;
  int closeCode;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class Limits : public Served, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, AreToldToThePageAndEndTheGame) {
  const LimitCase& c = GetParam();
  ServeOptions options;
  c.limit(options);
  serve(options);
  TestPage page(port_);
  ASSERT_TRUE(page.connected());
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  c.act(page);
  ASSERT_TRUE(page.readToClose());
  EXPECT_EQ(page.closeCode, c.closeCode);
  if (c.closeCode != 1009) {
    ASSERT_FALSE(page.model.notices.empty());
    EXPECT_EQ(page.model.notices.back().first, c.notice);
  }
  EXPECT_TRUE(eventually([&] { return server_->games() == 0; }));
}

const auto kNoLimit = [](ServeOptions&) {};
const auto kNothing = [](TestPage&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, Limits,
    ::testing::Values(
        LimitCase{"idle", [](ServeOptions& o) { o.idleSeconds = 0.5; }, kNothing, Notice::idle, 4000},
        LimitCase{"malformed_message", kNoLimit, [](TestPage& p) { p.send(std::string("\x10\x05\x00", 3)); },
                  Notice::badMessage, 1002},
        LimitCase{"text_frame", kNoLimit, [](TestPage& p) { p.send("hello", false); }, Notice::badMessage, 1007},
        LimitCase{"oversized_message", [](ServeOptions& o) { o.maxMessageBytes = 64; },
                  [](TestPage& p) { p.send(textMessage(std::string(200, 'a'))); }, Notice::badMessage, 1009}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Served, ShuttingDownEndsEveryGame) {
  serve({});
  TestPage first(port_);
  TestPage second(port_);
  ASSERT_TRUE(first.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  ASSERT_TRUE(second.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  server_->stop();
  for (TestPage* page : {&first, &second}) {
    ASSERT_TRUE(page->readToClose());
    EXPECT_EQ(page->closeCode, 1001);
    ASSERT_FALSE(page->model.notices.empty());
    EXPECT_EQ(page->model.notices.back().first, Notice::shuttingDown);
  }
  thread_.join();
  server_.reset();
}

TEST_F(Served, AFloodIsDroppedAndSaidSoWhileTheGamePlaysOn) {
  ServeOptions options;
  options.messageBurst = 5;
  options.messagesPerSecond = 1;
  serve(options);
  TestPage page(port_);
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.cursorShown(); }));
  for (int i = 0; i < 50; ++i) page.send(textMessage("a"));
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return !m.notices.empty(); }));
  EXPECT_EQ(page.model.notices[0].first, Notice::flood);
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return !m.beeps.empty(); }));
  // Only the burst's keys reached the line.
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return showsText(m, "aaaaa"); }));
  EXPECT_FALSE(showsText(page.model, "aaaaaa"));
  EXPECT_FALSE(page.closed);
}

TEST_F(Served, AFullServerSaysSoAndKeepsItsGames) {
  ServeOptions options;
  options.maxGames = 1;
  serve(options);
  TestPage first(port_);
  ASSERT_TRUE(first.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  TestPage second(port_);
  ASSERT_TRUE(second.readToClose());
  EXPECT_EQ(second.closeCode, 1013);
  ASSERT_FALSE(second.model.notices.empty());
  EXPECT_EQ(second.model.notices[0].first, Notice::serverFull);
  EXPECT_FALSE(first.closed);
  EXPECT_EQ(server_->games(), 1u);
}

TEST_F(Served, PagesOfAnotherOriginAreRefused) {
  ServeOptions options;
  options.allowedOrigins = {"https://games.example"};
  serve(options);
  for (const auto& [origin, plays] : std::vector<std::pair<std::string, bool>>{
           {"http://evil.example", false},
           {"", false},
           {"http://127.0.0.1:1", false},
           {"https://games.example", true},
       }) {
    TestPage page(port_, origin);
    EXPECT_EQ(page.connected(), plays) << origin;
  }
  EXPECT_TRUE(TestPage(port_).connected()) << "its own origin";
}

TEST_F(Served, ServesThePageAndNothingElse) {
  serve({});
  const testkit::HttpAnswer page = testkit::httpGet(port_, "/");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("<canvas"), std::string::npos);
  EXPECT_EQ(testkit::httpGet(port_, "/page.js?v=1").status, 200);
  for (const char* target : {"/nothing", "/../../etc/passwd", "/%2e%2e/etc/passwd", "//etc/passwd", "/page.js/"})
    EXPECT_EQ(testkit::httpGet(port_, target).status, 404) << target;
}

// The files the page's HTML names (src="..." and href="..."), in order.
std::vector<std::string> filesNamedIn(const std::string& html) {
  std::vector<std::string> files;
  for (const std::string_view attribute : {" src=\"", " href=\""}) {
    for (std::size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
      const std::size_t from = at + attribute.size();
      files.push_back(html.substr(from, html.find('"', from) - from));
    }
  }
  return files;
}

TEST_F(Served, ServesEveryFileThePageNamesWithItsType) {
  serve({});
  const std::vector<std::string> files = filesNamedIn(testkit::httpGet(port_, "/").body);
  EXPECT_GE(files.size(), 4U);
  const struct {
    std::string_view ending;
    std::string_view type;
  } types[] = {{".js", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"}, {".png", "image/png"}};
  for (const std::string& file : files) {
    const testkit::HttpAnswer answer = testkit::httpGet(port_, "/" + file);
    EXPECT_EQ(answer.status, 200) << file;
    for (const auto& t : types) {
      if (file.ends_with(t.ending)) {
        EXPECT_EQ(answer.contentType, t.type) << file;
      }
    }
  }
  // The speaker is there when em++ was at the build, as WebAssembly.
  const testkit::HttpAnswer speaker = testkit::httpGet(port_, "/speaker.wasm");
  if (speaker.status == 200) {
    EXPECT_EQ(speaker.contentType, "application/wasm");
    EXPECT_TRUE(speaker.body.starts_with(std::string("\0asm", 4)));
  }
}

TEST_F(Served, BrokenAndPartialRequestsAreClosedWithoutHarm) {
  ServeOptions options;
  options.requestSeconds = 0.5;
  serve(options);
  const std::string upgrade = "GET /play HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n";
  for (const std::string& bytes : {std::string("GET / HT"), std::string("\x16\x03\x01\x02\x00", 5),
                                   std::string("GET / HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\n\r\nhello"),
                                   "GET / HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", upgrade})
    EXPECT_TRUE(testkit::serverCloses(port_, bytes, 5)) << bytes.substr(0, 20);
  // A game whose page sends half a WebSocket frame and goes.
  {
    TestPage page(port_);
    ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.helloSeen(); }));
    page.send(std::string());  // an empty message is malformed: the game ends
    ASSERT_TRUE(page.readToClose());
  }
  EXPECT_TRUE(eventually([&] { return server_->games() == 0 && server_->pendingConnections() == 0; }));
  TestPage page(port_);
  EXPECT_TRUE(page.readUntil([](const PageModel& m) { return m.helloSeen(); }));
}

TEST_F(Served, ConnectionsThatNeverBecomeGamesDoNotCrowdOutOneThatDoes) {
  ServeOptions options;
  options.maxPendingConnections = 8;
  serve(options);
  boost::asio::io_context io;
  std::vector<boost::asio::ip::tcp::socket> idle;
  for (int i = 0; i < 64; ++i) {
    idle.emplace_back(io);
    boost::system::error_code ec;
    idle.back().connect({boost::asio::ip::make_address("127.0.0.1"), port_}, ec);
    ASSERT_FALSE(ec) << i;
    boost::asio::write(idle.back(), boost::asio::buffer(std::string("GET / HTTP/1.1\r\n")), ec);
  }
  ASSERT_TRUE(eventually([&] { return server_->pendingConnections() <= 8; }));
  TestPage page(port_);
  EXPECT_TRUE(page.readUntil([](const PageModel& m) { return m.cursorShown(); }));
}

}  // namespace
}  // namespace gourd::web
