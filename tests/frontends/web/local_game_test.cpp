// The game in the page without a server: the local backend speaks the same
// records as the server's to a page in the same program, and takes the
// page's messages as keys whenever the game waits.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "core/console.h"
#include "core/program_end.h"
#include "frontends/web/local_game.h"
#include "frontends/web/protocol.h"
#include "frontends/web/server_records.h"
#include "support/page_model.h"

namespace gourd::web {
namespace {

// Plays games through playLocalGame against a page that lives in the same program, with no socket
// or browser between them. Each test loads a FakePage with client records, built by the two
// message helpers, and hands it over with a hello and a game body. What the game sends goes into
// the page's model, and the page's queued messages come back to the game as input. The tests then
// compare what the body read, the model's screen, notices and beeps, and the status the game ended
// with.
std::string keyMessage(std::uint8_t wireKey) {
  std::string out;
  appendRecord(out, ClientRecord::key, std::string(1, static_cast<char>(wireKey)));
  return out;
}

std::string textMessage(std::string_view text) {
  std::string out;
  appendRecord(out, ClientRecord::text, text);
  return out;
}

constexpr std::uint8_t kEnter = 1;

// A page that has sent `messages` and reads every message it is given into
// a page model; `closeAfterSends` lets the game go after so many messages.
class FakePage : public LocalPage {
 public:
  void send(std::string_view records) override {
    ++sends;
    // The record is applied before the old flag is looked at: the other way round, && would skip
    // apply after one bad record and the model would stop following the game. Once false, the flag
    // stays false.
    wellFormed = model.apply(records) && wellFormed;
  }
  // The time to wait is ignored, so a test never sleeps: an empty queue answers false at once.
  bool receive(double, std::string& message) override {
    ++waits;
    if (messages.empty()) return false;
    message = messages.front();
    messages.pop_front();
    return true;
  }
  // With closeAfterSends left at 0 the page never reports itself closed.
  bool closed() override { return closeAfterSends > 0 && sends >= closeAfterSends; }

  std::deque<std::string> messages;
  PageModel model;
  bool wellFormed = true;
  int sends = 0;
  int waits = 0;
  int closeAfterSends = 0;
};

std::string hello() {
  picture::Font font;
  // One marked row in one glyph, so that a test can tell this font from a blank one after its trip
  // through the hello.
  font.glyphs[65][3] = 0x18;
  return helloRecord(font, LocalBackend::kMostMessage, 1);
}

std::string rowText(const Screen& screen, int row, int columns) {
  std::string text;
  // Screen rows and columns count from 1. The cast gives readable text for the plain ASCII these
  // tests print.
  for (int column = 1; column <= columns; ++column) text += static_cast<char>(screen.at(row, column).code);
  return text;
}

TEST(LocalGame, SaysHelloShowsTheScreenTakesTypedLinesAndEndsWithTheGameOver) {
  FakePage page;
  page.messages = {textMessage("Bob"), keyMessage(kEnter)};
  std::string typed;
  const int status = playLocalGame(
      page, hello(),
      [&](Platform& platform) {
        Console console(platform);
        console.printLine("HELLO THERE");
        // The prompt is passed without its question mark, yet the screen is expected to show
        // "Name?", so the mark comes from readLine.
        typed = console.readLine("Name", true);
        console.endProgram();
      },
      43200.0);
  EXPECT_EQ(status, kExitQuit);
  EXPECT_TRUE(page.wellFormed);
  EXPECT_TRUE(page.model.helloSeen());
  EXPECT_EQ(page.model.font().glyphs[65][3], 0x18);
  EXPECT_EQ(page.model.mostClientMessage(), LocalBackend::kMostMessage);
  EXPECT_EQ(typed, "Bob");
  EXPECT_EQ(rowText(page.model.screen(), 1, 11), "HELLO THERE");
  EXPECT_EQ(rowText(page.model.screen(), 2, 5), "Name?");
  EXPECT_EQ(page.model.gameOver, kExitQuit);
  EXPECT_TRUE(page.model.notices.empty());
}

TEST(LocalGame, AReasonTheGameEndsWithIsToldAsANoticeBeforeTheGameOver) {
  FakePage page;
  const int status = playLocalGame(
      page, hello(),
      [](Platform&) {
        throw ProgramEnd{2, "game.rec, line 4: a key goes back in time."};
      },
      0.0);
  EXPECT_EQ(status, 2);
  ASSERT_EQ(page.model.notices.size(), 1u);
  EXPECT_EQ(page.model.notices[0].first, Notice::gameEnded);
  EXPECT_EQ(page.model.notices[0].second, "game.rec, line 4: a key goes back in time.");
  EXPECT_EQ(page.model.gameOver, 2);
}

TEST(LocalGame, APageThatLetsTheGameGoEndsItAtItsNextWaitAndIsToldNothingMore) {
  FakePage page;
  page.closeAfterSends = 2;  // the hello, then the first screen
  bool returned = false;
  playLocalGame(
      page, hello(),
      [&](Platform& platform) {
        Console console(platform);
        console.printLine("WAITING");
        console.waitKey();
        // Reached only if waitKey gives control back, which it must not do once the page is
        // closed.
        returned = true;
      },
      0.0);
  EXPECT_FALSE(returned);
  EXPECT_FALSE(page.model.gameOver.has_value());
}

TEST(LocalGame, MessagesThatAreNotKeysAreLostWithABeepAndTheGameGoesOn) {
  struct Case {
    const char* what;
    std::string message;
  };
  // The malformed message needs its explicit length, as a plain literal would stop at the zero
  // byte. The large one has kMostMessage letters, and its record header takes it over the limit.
  // The last is the euro sign in UTF-8.
  const Case cases[] = {
      {"malformed", std::string("\x10\x05\x00", 3)},
      {"too large", textMessage(std::string(LocalBackend::kMostMessage, 'a'))},
      {"a character with no glyph", textMessage("\xE2\x82\xAC")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePage page;
    page.messages = {c.message, textMessage("k"), keyMessage(kEnter)};
    std::string typed;
    playLocalGame(
        page, hello(),
        [&](Platform& platform) {
          Console console(platform);
          typed = console.readLine("", false);
        },
        0.0);
    EXPECT_EQ(typed, "k");
    EXPECT_EQ(page.model.beeps.size(), 1u);
    // The body simply returns here, without endProgram, and the game over still carries kExitQuit.
    EXPECT_EQ(page.model.gameOver, kExitQuit);
  }
}

}  // namespace
}  // namespace gourd::web
