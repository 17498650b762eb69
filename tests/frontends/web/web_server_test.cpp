// The server on 127.0.0.1 with a scripted game, through test pages: the
// updates rebuild the screens of the headless run of the same keys and start
// time; a page that goes frees its game; every limit is answered as
// documented (a page over its rate read more slowly, one that never reads
// dropped, refused games and accepting without descriptors bounded); every
// request answered as HTTP says, to the server's own names only; broken,
// oversized and partial input does no harm; and connections that never
// become games do not crowd out one that does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "frontends/headless/headless_platform.h"
#include "frontends/web/web_server.h"
#include "record/key_script.h"
#include "served.h"
#include "support/eventually.h"
#include "support/headless_game.h"
#include "support/page_model.h"
#include "test_page.h"

namespace gourd::web {
namespace {

using testkit::eventually;
using testkit::Served;
using testkit::TestPage;

// Each test starts a server on a thread of its own through the Served fixture, then plays, pokes
// or overloads it from the test's thread. What a page was told is read from its model and close
// code, and what the server did from its counters, which change on another thread and are
// therefore waited for with eventually. The scripted game stops at a line read and two key waits,
// so a page that sends nothing holds its game open at the name prompt. A test that stops the
// server itself joins thread_ before it resets server_.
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
  // The first place that waits for the page. Tests that need a game in progress wait for the
  // cursor shown here.
  const std::string name = con.readLine("Name", true);
  con.printLine("Hello, " + name);
  // Thirty lines run past the bottom of the screen, so that it scrolls.
  for (int i = 0; i < 30; ++i) con.printLine("line " + std::to_string(i));
  con.waitKey();
  con.setColour(15, 4);
  con.clearScreen();
  // Only the hour is printed, so two runs a few seconds apart within the same hour show the same
  // number.
  con.printNumber(static_cast<int>(con.timeOfDay() / 3600), true);
  con.waitKey();
}

// Gives the script the signature the server asks of a game, with a console of its own for each
// game. The headless run calls scriptedGame directly.
void scriptedOnThePlatform(Platform& platform, const GameLog&) {
  Console con(platform);
  scriptedGame(con);
}

// Looks at one row at a time, so text that wraps onto the next row is not found.
bool showsText(const PageModel& model, const std::string& text) {
  for (int row = 1; row <= Screen::kRows; ++row)
    if (testkit::HeadlessGame::text(model.screen(), row).find(text) != std::string::npos) return true;
  return false;
}

// The whole screen, for comparing.
std::string picture(const Screen& screen) {
  // Background, text and colours go into the string but the cursor does not, so two screens that
  // differ only in the cursor compare equal.
  std::string out = std::to_string(screen.background()) + "\n";
  for (int row = 1; row <= Screen::kRows; ++row) {
    out += testkit::HeadlessGame::text(screen, row) + "|" + testkit::HeadlessGame::colours(screen, row) + "\n";
  }
  return out;
}

TEST_F(Served, TheUpdatesRebuildTheScreensOfTheHeadlessRun) {
  // The name, Enter, then one key for each of the two waits. The page below sends the same keys in
  // three messages.
  const std::string keys = "Zoë\nxy";
  testkit::Recorder recorder;
  headless::HeadlessPlatform platform(*parseKeyScript(keys), kNoon);
  Console console(platform);
  console.setObserver(&recorder);
  // Running out of keys would end the reference run early and leave fewer screens to compare.
  ASSERT_FALSE(headless::runScript([&] { scriptedGame(console); }).outOfKeys);

  serve({}, scriptedOnThePlatform);
  TestPage page(port_);
  ASSERT_TRUE(page.connected());
  std::vector<std::string> shown;
  // Set before the first read. The page takes messages only inside its read calls, so no screen
  // can slip by before this is in place.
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
  // The page may have been shown more screens than were recorded, such as half-finished ones, so
  // the search skips those that do not match. It never goes back, which is what checks the order.
  for (const testkit::ScreenShot& shot : recorder.screens) {
    // A clear is no wait for the player, so the page need not have been shown the screen recorded
    // there.
    if (shot.at == "clearScreen") continue;
    const std::string expected = picture(shot.screen);
    while (at < shown.size() && shown[at] != expected) ++at;
    ASSERT_LT(at, shown.size()) << "never shown, at " << shot.at << ":\n" << expected;
  }
  // The same tones, in order, of the same lengths.
  std::vector<headless::QueuedTone> expectedTones;
  // Silent entries of the timeline are left out, since the comparison is with the tones the page
  // was sent.
  for (const auto& tone : platform.timeline())
    if (tone.hz > 0) expectedTones.push_back(tone);
  ASSERT_EQ(page.model.tones.size(), expectedTones.size());
  for (std::size_t i = 0; i < expectedTones.size(); ++i) {
    EXPECT_EQ(page.model.tones[i].hz, expectedTones[i].hz) << "tone " << i;
    EXPECT_EQ(page.model.tones[i].seconds, expectedTones[i].seconds) << "tone " << i;
  }
}

// The program's --volume reaches every page in its hello, as a whole percent.
TEST_F(Served, TheHelloTellsThePageTheLevelOfItsSound) {
  for (const auto& [volume, percent] : {std::pair{0.0, 0}, {0.35, 35}, {1.0, 100}}) {
    ServeOptions options;
    options.volume = volume;
    serve(options, scriptedOnThePlatform);
    {
      TestPage page(port_);
      ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.helloSeen(); })) << volume;
      EXPECT_EQ(page.model.volumePercent(), percent) << volume;
    }
    // Ends this round's server by hand so that serve() can start another with the next volume. The
    // page is in an inner scope and has gone by then. The test framework calls TearDown once more
    // after the test.
    TearDown();
    server_.reset();
  }
}

TEST_F(Served, APageThatGoesFreesItsGame) {
  serve({}, scriptedOnThePlatform);
  for (int i = 0; i < 3; ++i) {
    TestPage page(port_);
    // A screen record shows that the game is running, so the page leaves in the middle of a game
    // and not before it began.
    ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.screenRecords() > 0; }));
    // Exactly one: from the second round on this also waits until the game of the page before has
    // been taken off the count.
    ASSERT_TRUE(eventually([&] { return server_->games() == 1; }));
    if (i == 0) page.drop();  // without a WebSocket close
    // (the others leave by the destructor's plain close of the socket)
  }
  EXPECT_TRUE(eventually([&] { return server_->games() == 0; }));
}

// One limit or fault: how to set the options for it, what the page does to meet it, and the notice
// and WebSocket close code that must follow.
struct LimitCase {
  const char* name;
  std::function<void(ServeOptions&)> limit;
  std::function<void(TestPage&)> act;
  Notice notice;
  int closeCode;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// Served is already a test fixture, so the parameter comes in by the interface and not by
// TestWithParam, which would bring in a second fixture base.
class Limits : public Served, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(Limits, AreToldToThePageAndEndTheGame) {
  const LimitCase& c = GetParam();
  ServeOptions options;
  c.limit(options);
  serve(options, scriptedOnThePlatform);
  TestPage page(port_);
  ASSERT_TRUE(page.connected());
  // After the hello the connection has its game, so what follows is the ending of a game and not a
  // refusal.
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  c.act(page);
  ASSERT_TRUE(page.readToClose());
  EXPECT_EQ(page.closeCode, c.closeCode);
  // 1009 is the WebSocket code for a message too big. For that case the close code alone is
  // checked, and the notice in its row is not compared.
  if (c.closeCode != 1009) {
    ASSERT_FALSE(page.model.notices.empty());
    EXPECT_EQ(page.model.notices.back().first, c.notice);
  }
  EXPECT_TRUE(eventually([&] { return server_->games() == 0; }));
}

const auto kNoLimit = [](ServeOptions&) {};
const auto kNothing = [](TestPage&) {};

// The idle page sends nothing for half a second. The malformed message announces five bytes and
// brings none. The two text frames close with the same code whether or not their bytes are valid
// UTF-8, and 200 letters exceed the limit of 64 bytes before the record's header is even counted.
INSTANTIATE_TEST_SUITE_P(
    Cases, Limits,
    ::testing::Values(
        LimitCase{"idle", [](ServeOptions& o) { o.limits.idleSeconds = 0.5; }, kNothing, Notice::idle, 4000},
        LimitCase{"malformed_message", kNoLimit, [](TestPage& p) { p.send(std::string("\x10\x05\x00", 3)); },
                  Notice::badMessage, 1002},
        LimitCase{"text_frame", kNoLimit, [](TestPage& p) { p.send("hello", false); }, Notice::badMessage, 1007},
        LimitCase{"text_frame_of_bad_utf8", kNoLimit, [](TestPage& p) { p.send("\xff\xfe bad", false); },
                  Notice::badMessage, 1007},
        LimitCase{"oversized_message", [](ServeOptions& o) { o.limits.maxMessageBytes = 64; },
                  [](TestPage& p) { p.send(textMessage(std::string(200, 'a'))); }, Notice::badMessage, 1009}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Served, ShuttingDownEndsEveryGame) {
  serve({}, scriptedOnThePlatform);
  TestPage first(port_);
  TestPage second(port_);
  ASSERT_TRUE(first.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  ASSERT_TRUE(second.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  // Called from the test's thread while the server runs on its own. Both pages must then be told
  // and closed.
  server_->stop();
  for (TestPage* page : {&first, &second}) {
    ASSERT_TRUE(page->readToClose());
    EXPECT_EQ(page->closeCode, 1001);
    ASSERT_FALSE(page->model.notices.empty());
    EXPECT_EQ(page->model.notices.back().first, Notice::shuttingDown);
  }
  // Returns only when the server's thread has ended, so a shutdown that hangs would hold the test
  // here.
  thread_.join();
  server_.reset();
}

// Counts on the cursor's row alone, which during a line read is the row being typed on. The prompt
// "Name" has no x, so the count is that of the letters echoed.
int lettersOnTheLine(const PageModel& model, char letter) {
  const std::string row = testkit::HeadlessGame::text(model.screen(), model.screen().cursorRow());
  return static_cast<int>(std::count(row.begin(), row.end(), letter));
}

TEST_F(Served, APageOverItsRateIsReadMoreSlowlyAndLosesNothing) {
  constexpr int kSent = 30;
  ServeOptions options;
  // Of 30 messages five pass at once and the other 25 come at ten a second. The least time asked
  // for below is (30 - 5 - 1) / 10 = 2.4 seconds, with one message left as slack.
  options.limits.messageBurst = 5;
  options.limits.messagesPerSecond = 10;
  serve(options, scriptedOnThePlatform);
  TestPage page(port_);
  // The name prompt must be open, so that the letters land on one line where they can be counted.
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.cursorShown(); }));
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kSent; ++i) page.send(textMessage("x"));
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return !m.notices.empty(); }));
  EXPECT_EQ(page.model.notices[0].first, Notice::flood);
  // Said when the burst was spent, before the rest had been read.
  EXPECT_LE(lettersOnTheLine(page.model, 'x'), 6);
  ASSERT_TRUE(page.readUntil([&](const PageModel& m) { return lettersOnTheLine(m, 'x') == kSent; }));
  // The rest came at the rate, no faster, and none was lost.
  EXPECT_GE(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
            (kSent - 5 - 1) / options.limits.messagesPerSecond);
  EXPECT_TRUE(page.model.beeps.empty());
  EXPECT_FALSE(page.closed);
}

// As fast as a game can give a page something to read: a line of text
// that no compression shortens, scrolled every frame.
void scrollForever(Platform& platform, const GameLog&) {
  Console con(platform);
  // A fixed seed gives the same lines in each run.
  std::mt19937 random(7);
  // The loop has no exit of its own, so the game ends only when a call on the console does not
  // come back to it.
  for (;;) {
    std::string line;
    // Gives characters from '!' to 'z', all printable. With 79 of them the line stays one short of
    // the 80 columns.
    for (int i = 0; i < 79; ++i) line += static_cast<char>('!' + random() % 90);
    con.printLine(line);
  }
}

TEST_F(Served, APageThatSendsKeysButNeverReadsIsDroppedAtTheUnsentLimit) {
  ServeOptions options;
  // A small limit is reached soon by a game that scrolls without pause.
  options.limits.mostUnsentBytes = 64 * 1024;
  serve(options, scrollForever);
  TestPage page(port_);
  // The last read of this test. Sending starts no read, so from here on the server's output stays
  // unread and piles up.
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  ASSERT_TRUE(eventually([&] { return server_->games() == 1; }));
  // Keys keep the game from being idle and its WebSocket from going silent.
  EXPECT_TRUE(eventually([&] {
    // The send waits for its own write, but with a deadline, so a connection the server has
    // dropped cannot hold up the polling.
    page.send(keyMessage(Key::Kind::other));
    return server_->games() == 0;
  }));
}

// A page's request for a game, as its bytes, from a page of the server's
// own address.
std::string gameRequest(unsigned short port) {
  // Host and Origin name the same address and port, so the request passes as one from the server's
  // own page. What happens to it then depends on the game limit alone.
  const std::string host = "127.0.0.1:" + std::to_string(port);
  return "GET /play HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
         "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
         "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

TEST_F(Served, RefusedGamesCountAmongTheConnectionsNotPlayingAndGoAtShutdown) {
  constexpr int kRefused = 40;
  ServeOptions options;
  options.limits.maxGames = 1;
  options.limits.maxPendingConnections = 8;
  // Far longer than the waits below, so the closes seen here cannot come from the request time
  // running out.
  options.limits.requestSeconds = 120;  // as long as a refused page that never answers may take
  serve(options, scriptedOnThePlatform);
  TestPage playing(port_);
  ASSERT_TRUE(playing.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  testkit::HeldConnections refused(port_, gameRequest(port_), kRefused);
  int closed = 0;
  // With 40 refused and room for 8, at least 32 must have been closed. Each poll also runs the
  // held sockets for 0.05 seconds, without which their closes would go unnoticed.
  ASSERT_TRUE(eventually([&] { return (closed = refused.closedAfter(0.05)) >= kRefused - 8; })) << closed;
  EXPECT_LE(server_->pendingConnections(), 8u);
  EXPECT_EQ(server_->games(), 1u);
  server_->stop();
  // The connections still held are closed by the shutdown: this wait of 30 seconds ends well
  // before the 120 that a request may take.
  EXPECT_TRUE(eventually([&] { return refused.closedAfter(0.05) == kRefused; }, std::chrono::seconds(30)));
  thread_.join();
  server_.reset();
}

TEST_F(Served, ARefusedPageThatNeverAnswersGoesWithinTheRequestTime) {
  ServeOptions options;
  options.limits.maxGames = 1;
  // The opposite setting to the test before: one second, with fewer connections than would meet a
  // limit on their number, so that time is what closes them.
  options.limits.requestSeconds = 1;
  serve(options, scriptedOnThePlatform);
  TestPage playing(port_);
  ASSERT_TRUE(playing.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  // Each reads the refusal but never answers the close that follows it.
  testkit::HeldConnections refused(port_, gameRequest(port_), 3);
  ASSERT_TRUE(eventually([&] { return refused.closedAfter(0.05) == refused.count(); }, std::chrono::seconds(10)));
  // A close seen by the client may come before the server has finished its own count, so the count
  // is waited for as well.
  EXPECT_TRUE(eventually([&] { return server_->pendingConnections() == 0; }));
  EXPECT_EQ(server_->games(), 1u);
}

// A process that has used up its descriptors, until it gives them back.
class DescriptorsUsedUp {
 public:
  // Lowers the soft limit to at most 1024 so that the loop ends soon, then opens files until open
  // fails. The hard limit stays as it was, which is what lets the destructor raise the soft one
  // again.
  DescriptorsUsedUp() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit lower = saved_;
    lower.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 1024);
    setrlimit(RLIMIT_NOFILE, &lower);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
  }
  // Runs at the end of the scope, also when an assertion leaves the test early, so later tests
  // find their descriptors again.
  ~DescriptorsUsedUp() {
    for (const int fd : held_) ::close(fd);
    setrlimit(RLIMIT_NOFILE, &saved_);
  }
  // One back, for a connection of the test's own.
  void giveOne() {
    ::close(held_.back());
    // Taken off the list, or the destructor would close the same number again when it may belong
    // to another file.
    held_.pop_back();
  }

 private:
  rlimit saved_{};
  std::vector<int> held_;
};

// The undefined-behaviour checker's test of an object's type, present only
// in a build that has it.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the checker's own name
extern "C" void __ubsan_handle_dynamic_type_cache_miss(void*, void*, void*) __attribute__((weak));

TEST_F(Served, AcceptingWithoutDescriptorsWaitsAndTheGamesGoOn) {
  // That checker opens a pipe to see whether memory can be read, so with no
  // descriptor left it reports objects that are there.
  if (&__ubsan_handle_dynamic_type_cache_miss != nullptr) GTEST_SKIP() << "type checks need descriptors";
  serve({}, scriptedOnThePlatform);
  TestPage playing(port_);
  ASSERT_TRUE(playing.readUntil([](const PageModel& m) { return m.cursorShown(); }));
  // Made before the descriptors are used up, because an io_context needs some of its own. The
  // socket takes its descriptor only when it connects.
  boost::asio::io_context io;
  boost::asio::ip::tcp::socket waiting(io);
  {
    DescriptorsUsedUp used;
    // The one given back is used by the connect below, so the server again finds none for its end
    // of the connection.
    used.giveOne();
    boost::system::error_code ec;
    // Succeeds although the server cannot accept: the system completes the connection and keeps it
    // in the listening socket's queue.
    waiting.connect({boost::asio::ip::make_address("127.0.0.1"), port_}, ec);
    ASSERT_FALSE(ec);
    ASSERT_TRUE(eventually([&] { return server_->acceptFailures() > 0; }));
    // The game goes on meanwhile (its echo needs no new descriptor) ...
    playing.send(textMessage("z"));
    EXPECT_TRUE(playing.readUntil([](const PageModel& m) { return showsText(m, "z"); }));
    // ... and accepting is tried again a few times a second, not at once
    // and for ever.
    const std::size_t failures = server_->acceptFailures();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    // A loop that tried again at once would fail far more than 200 times in the second slept
    // above.
    EXPECT_LT(server_->acceptFailures() - failures, 200u);
  }
  // With descriptors back, the connection that waited is taken.
  boost::system::error_code ec;
  // Sent on the connection that has waited in the queue since before, so an answer proves that
  // this very one was accepted.
  boost::asio::write(waiting, boost::asio::buffer(std::string("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")), ec);
  std::string answer(12, '\0');
  // Reads exactly twelve bytes, as many as "HTTP/1.1 200" has and as statusOf needs.
  boost::asio::read(waiting, boost::asio::buffer(answer), ec);
  EXPECT_EQ(testkit::statusOf(answer), 200) << answer;
}

TEST_F(Served, AGameWithoutAThreadIsToldSo) {
  // Started before the default stack size is changed, since the server's own thread could not be
  // created afterwards.
  serve({}, scriptedOnThePlatform);
  pthread_attr_t saved;
  pthread_getattr_default_np(&saved);
  pthread_attr_t huge;
  pthread_attr_init(&huge);
  pthread_attr_setstacksize(&huge, std::size_t{1} << 47);  // more than an address space holds
  // The default holds for the whole process, so the thread for the next game asks for 2^47 bytes
  // of stack and cannot be created.
  pthread_setattr_default_np(&huge);
  TestPage page(port_);
  // Kept in a variable and asserted only later: a failed assertion returns at once and would leave
  // the huge default in place for the tests that follow.
  const bool closed = page.readToClose();
  pthread_setattr_default_np(&saved);
  pthread_attr_destroy(&huge);
  pthread_attr_destroy(&saved);
  ASSERT_TRUE(closed);
  EXPECT_EQ(page.closeCode, 1013);
  ASSERT_FALSE(page.model.notices.empty());
  EXPECT_EQ(page.model.notices[0].first, Notice::serverFull);
  EXPECT_EQ(server_->games(), 0u);
  // With the old default back a new page gets its game, so the failure has not used up a place.
  EXPECT_TRUE(TestPage(port_).readUntil([](const PageModel& m) { return m.cursorShown(); }));
}

class Signals : public Served, public ::testing::WithParamInterface<int> {};

TEST_P(Signals, EndTheServerAsAShutdownDoes) {
  serve({}, scriptedOnThePlatform);
  // Must come before the signal is sent, whose default action would end the whole test program.
  server_->stopOnSignals();
  TestPage page(port_);
  ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  // Sent to the test's own process, since the server runs inside it.
  ASSERT_EQ(::kill(::getpid(), GetParam()), 0);
  ASSERT_TRUE(page.readToClose());
  EXPECT_EQ(page.closeCode, 1001);
  ASSERT_FALSE(page.model.notices.empty());
  EXPECT_EQ(page.model.notices.back().first, Notice::shuttingDown);
  thread_.join();
  server_.reset();
}

INSTANTIATE_TEST_SUITE_P(Cases, Signals, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

TEST_F(Served, AFullServerSaysSoAndKeepsItsGames) {
  ServeOptions options;
  options.limits.maxGames = 1;
  serve(options, scriptedOnThePlatform);
  TestPage first(port_);
  ASSERT_TRUE(first.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  TestPage second(port_);
  // The refused page does get a WebSocket: the notice and the close code 1013 reach it as
  // messages, which a refusal by HTTP status could not give it.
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
  serve(options, scriptedOnThePlatform);
  // An empty origin means that no header is sent. The third has the right address but another
  // port, which makes it another origin. The listed one plays although it is not the server's own.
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
  serve({}, scriptedOnThePlatform);
  const testkit::HttpAnswer page = testkit::httpGet(port_, "/");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.contentType, "text/html; charset=utf-8");
  EXPECT_NE(page.body.find("<canvas"), std::string::npos);
  // The query after the file's name must not keep it from being found.
  EXPECT_EQ(testkit::httpGet(port_, "/page.js?v=1").status, 200);
  // Ways to climb out of the page's files, plain, percent-encoded and with a doubled slash, and a
  // known name with a slash too many. Each must be answered as not found.
  for (const char* target : {"/nothing", "/../../etc/passwd", "/%2e%2e/etc/passwd", "//etc/passwd", "/page.js/"})
    EXPECT_EQ(testkit::httpGet(port_, target).status, 404) << target;
}

// The files the page's HTML names (src="..." and href="..."), in order.
std::vector<std::string> filesNamedIn(const std::string& html) {
  std::vector<std::string> files;
  // The space in front keeps longer attribute names that end the same way, such as data-src, from
  // matching. The names from src come first, then those from href.
  for (const std::string_view attribute : {" src=\"", " href=\""}) {
    for (std::size_t at = html.find(attribute); at != std::string::npos; at = html.find(attribute, at + 1)) {
      const std::size_t from = at + attribute.size();
      files.push_back(html.substr(from, html.find('"', from) - from));
    }
  }
  return files;
}

TEST_F(Served, ServesEveryFileThePageNamesWithItsType) {
  serve({}, scriptedOnThePlatform);
  const std::vector<std::string> files = filesNamedIn(testkit::httpGet(port_, "/").body);
  // Without a least number, a page in which no names were found would pass the loop below
  // unchecked.
  EXPECT_GE(files.size(), 4U);
  const struct {
    std::string_view ending;
    std::string_view type;
  } types[] = {{".js", "text/javascript; charset=utf-8"}, {".css", "text/css; charset=utf-8"}, {".png", "image/png"}};
  for (const std::string& file : files) {
    const testkit::HttpAnswer answer = testkit::httpGet(port_, "/" + file);
    EXPECT_EQ(answer.status, 200) << file;
    // A file with another ending is checked for its status only.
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
    // The length is given because the first of the four bytes is zero and would end a C string.
    EXPECT_TRUE(speaker.body.starts_with(std::string("\0asm", 4)));
  }
}

TEST_F(Served, BrokenAndPartialRequestsAreClosedWithoutHarm) {
  ServeOptions options;
  options.limits.requestSeconds = 0.5;
  serve(options, scriptedOnThePlatform);
  // The blank line that ends a header is left out, so the request stays incomplete and the server
  // has to give up waiting for the rest.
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
  // Both counts must return to zero: neither the closed requests nor the ended game may keep a
  // place.
  EXPECT_TRUE(eventually([&] { return server_->games() == 0 && server_->pendingConnections() == 0; }));
  TestPage page(port_);
  EXPECT_TRUE(page.readUntil([](const PageModel& m) { return m.helloSeen(); }));
}

TEST_F(Served, ConnectionsThatNeverBecomeGamesDoNotCrowdOutOneThatDoes) {
  ServeOptions options;
  options.limits.maxPendingConnections = 8;
  serve(options, scriptedOnThePlatform);
  boost::asio::io_context io;
  std::vector<boost::asio::ip::tcp::socket> idle;
  for (int i = 0; i < 64; ++i) {
    idle.emplace_back(io);
    boost::system::error_code ec;
    idle.back().connect({boost::asio::ip::make_address("127.0.0.1"), port_}, ec);
    ASSERT_FALSE(ec) << i;
    // A request line without its end keeps the connection pending. The result of the write is not
    // checked, since the server may already have closed this one to make room.
    boost::asio::write(idle.back(), boost::asio::buffer(std::string("GET / HTTP/1.1\r\n")), ec);
  }
  // Of the 64 connections at most eight may remain, none of which has sent a whole request. The
  // page that comes next must still get as far as the name prompt.
  ASSERT_TRUE(eventually([&] { return server_->pendingConnections() <= 8; }));
  TestPage page(port_);
  EXPECT_TRUE(page.readUntil([](const PageModel& m) { return m.cursorShown(); }));
}

// Requests as raw bytes ({P} is the port): what each is answered.
struct RequestCase {
  const char* name;
  std::string bytes;
  // 0 stands for no HTTP answer at all, which is what statusOf gives for one.
  int status;
  std::string header;  // a part of the answer's header, if any
  bool body;           // whether a body follows the header
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

class Requests : public Served, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(Requests, AreAnsweredAsHttpSays) {
  const RequestCase& c = GetParam();
  ServeOptions options;
  options.hostNames = {"games.example.org"};
  // Shorter than the three seconds that exchange waits, so the server's own time limit decides how
  // an unfinished request ends.
  options.limits.requestSeconds = 2;
  serve(options, scriptedOnThePlatform);
  std::string bytes = c.bytes;
  // Replaces each {P} in turn. A port is digits only, so nothing new to replace appears and the
  // loop ends.
  for (std::size_t at; (at = bytes.find("{P}")) != std::string::npos;) bytes.replace(at, 3, std::to_string(port_));
  const std::string answer = testkit::exchange(port_, bytes, 3);
  EXPECT_EQ(testkit::statusOf(answer), c.status) << answer.substr(0, 200);
  const std::size_t headerEnd = answer.find("\r\n\r\n");
  if (c.status == 0 || headerEnd == std::string::npos) return;
  EXPECT_NE(answer.find(c.header), std::string::npos) << answer.substr(0, headerEnd);
  // A game's answer goes on with the game itself.
  if (c.status != 101) {
    // The header's end mark is four bytes long, so anything past it is the body. For a HEAD
    // request nothing may follow, although the header states a length.
    EXPECT_EQ(answer.size() > headerEnd + 4, c.body) << answer;
  }
}

// Stops after the key's name, so that each case can add a good or a bad key. The key must bring
// the blank line that ends the request.
const std::string kGame =
    "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\nSec-WebSocket-Key: ";
const std::string kGoodKey = "dGhlIHNhbXBsZSBub25jZQ==\r\n\r\n";
const std::string kOwn = "Host: 127.0.0.1:{P}\r\nOrigin: http://127.0.0.1:{P}\r\n";

// The pages answered with 200 over HTTP/1.1 ask for the connection to be closed, so exchange
// returns without waiting for its time to pass. In the rebound case Host and Origin agree with
// each other, yet the answer is 421: agreement is not enough, the name must be one of the
// server's. The case with a foreign origin has a good Host and gets 403 instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, Requests,
    ::testing::Values(
        RequestCase{"its_own_address", "GET / HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\nConnection: close\r\n\r\n", 200,
                    "Content-Type: text/html", true},
        RequestCase{"localhost", "GET / HTTP/1.1\r\nHost: LocalHost:{P}\r\nConnection: close\r\n\r\n", 200, "", true},
        RequestCase{"a_name_it_was_given", "GET / HTTP/1.1\r\nHost: games.example.org\r\nConnection: close\r\n\r\n",
                    200, "", true},
        RequestCase{"another_name", "GET / HTTP/1.1\r\nHost: evil.example:{P}\r\n\r\n", 421, "", true},
        RequestCase{"another_address", "GET / HTTP/1.1\r\nHost: 10.1.2.3:{P}\r\n\r\n", 421, "", true},
        RequestCase{"no_host", "GET / HTTP/1.1\r\n\r\n", 400, "", true},
        RequestCase{"no_host_in_http_1_0", "GET / HTTP/1.0\r\n\r\n", 200, "", true},
        RequestCase{"head", "HEAD / HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\nConnection: close\r\n\r\n", 200,
                    "Content-Length: ", false},
        RequestCase{"head_of_nothing", "HEAD /nothing HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n\r\n", 404,
                    "Content-Length: ", false},
        RequestCase{"post", "POST / HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\n\r\n", 405, "Allow: GET, HEAD", true},
        RequestCase{"a_body", "GET / HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\nContent-Length: 5\r\n\r\nhello", 413, "", true},
        RequestCase{"a_huge_header", "GET / HTTP/1.1\r\nX: " + std::string(20000, 'a') + "\r\n\r\n", 431, "", true},
        RequestCase{"not_http", std::string("\x16\x03\x01\x02\x00", 5), 400, "", true},
        RequestCase{"half_a_request", "GET / HT", 0, "", false},
        RequestCase{"a_game", "GET /play HTTP/1.1\r\n" + kOwn + kGame + kGoodKey, 101, "Sec-WebSocket-Accept: ", false},
        RequestCase{
            "a_game_by_a_rebound_name",
            "GET /play HTTP/1.1\r\nHost: evil.example:{P}\r\nOrigin: http://evil.example:{P}\r\n" + kGame + kGoodKey,
            421, "", true},
        RequestCase{"a_game_from_another_origin",
                    "GET /play HTTP/1.1\r\nHost: 127.0.0.1:{P}\r\nOrigin: http://evil.example\r\n" + kGame + kGoodKey,
                    403, "", true},
        RequestCase{"a_game_with_a_short_key", "GET /play HTTP/1.1\r\n" + kOwn + kGame + "c2hvcnQ=\r\n\r\n", 400, "",
                    true},
        RequestCase{"a_game_with_a_key_not_in_base64",
                    "GET /play HTTP/1.1\r\n" + kOwn + kGame + "!!!!!!!!!!!!!!!!!!!!!!==\r\n\r\n", 400, "", true},
        RequestCase{"a_game_of_another_websocket_version",
                    "GET /play HTTP/1.1\r\n" + kOwn +
                        "Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 8\r\n"
                        "Sec-WebSocket-Key: " +
                        kGoodKey,
                    426, "Sec-WebSocket-Version: 13", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Whole minutes are said as minutes, 900 / 60 = 15, while 90 is not a whole number of them and
// stays in seconds. 0.4 comes out as one second and not as none.
TEST(SpokenLength, SaysOneAsOne) {
  for (const auto& [seconds, words] : std::vector<std::pair<double, std::string>>{{60, "1 minute"},
                                                                                  {900, "15 minutes"},
                                                                                  {1, "1 second"},
                                                                                  {30, "30 seconds"},
                                                                                  {90, "90 seconds"},
                                                                                  {0.4, "1 second"}})
    EXPECT_EQ(spokenLength(seconds), words) << seconds;
}

}  // namespace
}  // namespace gourd::web
