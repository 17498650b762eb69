// The page's generated constants against the server's own encoders and
// decoder: each record type and notice the page reads is the byte the
// server writes, and each key the page sends by its browser name is decoded
// as that key.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/screen.h"
#include "frontends/web/page_constants.h"
#include "frontends/web/protocol.h"
#include "frontends/web/server_records.h"
#include "picture/font.h"

namespace gourd::web {
namespace {

// The number of member `name` of the object member `section` of the
// script (a section of "" is the top level).
std::optional<int> constant(std::string_view section, std::string_view name) {
  static const std::string script = pageConstantsScript();
  std::size_t from = 0;
  std::size_t to = script.size();
  if (!section.empty()) {
    from = script.find("\"" + std::string(section) + "\": {");
    if (from == std::string::npos) return std::nullopt;
    to = script.find('}', from);
  }
  const std::string key = "\"" + std::string(name) + "\": ";
  const std::size_t at = script.find(key, from);
  if (at == std::string::npos || at > to) return std::nullopt;
  return std::stoi(script.substr(at + key.size()));
}

std::uint8_t typeOf(const std::string& record) { return static_cast<std::uint8_t>(record.at(0)); }

TEST(PageConstants, EachRecordTypeIsTheByteTheServerWrites) {
  std::string tone;
  appendTone(tone, 0, 1, 440);
  std::string stop;
  appendStop(stop, 0);
  std::string beep;
  appendBeep(beep, 0);
  std::string notice;
  appendNotice(notice, Notice::idle, "idle");
  std::string gameOver;
  appendGameOver(gameOver, 0);
  std::string screen;
  ScreenEncoder().append(screen, 0, Screen{}, true, false);
  const struct {
    std::string_view name;
    std::string record;
  } cases[] = {{"tone", tone},     {"stop", stop},         {"beep", beep},
               {"notice", notice}, {"gameOver", gameOver}, {"screen", screen}};
  for (const auto& c : cases) EXPECT_EQ(constant("server", c.name), typeOf(c.record)) << c.name;
  EXPECT_EQ(constant("", "protocolVersion"), kProtocolVersion);
}

TEST(PageConstants, EachNoticeIsTheNumberTheServerWrites) {
  const struct {
    std::string_view name;
    Notice notice;
  } cases[] = {{"serverFull", Notice::serverFull},
               {"idle", Notice::idle},
               {"flood", Notice::flood},
               {"badMessage", Notice::badMessage},
               {"shuttingDown", Notice::shuttingDown},
               {"gameEnded", Notice::gameEnded}};
  for (const auto& c : cases) {
    std::string record;
    appendNotice(record, c.notice, "why");
    EXPECT_EQ(constant("notices", c.name), static_cast<std::uint8_t>(record.at(kRecordHeader))) << c.name;
  }
}

// The page reads the hello by these counts: together they are the bytes
// the server's hello holds.
TEST(PageConstants, TheHellosTablesAreTheSizesTheServerWrites) {
  const std::string hello = helloRecord(picture::Font{}, 1024, 1);
  const std::optional<int> glyphs = constant("hello", "glyphs");
  const std::optional<int> textColours = constant("hello", "textColours");
  const std::optional<int> backgrounds = constant("hello", "backgrounds");
  const std::optional<int> characters = constant("hello", "characters");
  const std::optional<int> cellHeight = constant("", "cellHeight");
  ASSERT_TRUE(glyphs && textColours && backgrounds && characters && cellHeight);
  // The version first; the largest message and the level last.
  const int payload = 1 + *glyphs * *cellHeight + 3 * (*textColours + *backgrounds) + 2 * *characters + 2 + 1;
  EXPECT_EQ(hello.size(), kRecordHeader + static_cast<std::size_t>(payload));
  EXPECT_EQ(constant("hello", "fullLevel"), static_cast<std::uint8_t>(hello.back()));
}

// The page starts from the blank the server's first update is told against,
// and reads the flags where the server sets them.
TEST(PageConstants, TheBlankScreenAndTheFlagsAreTheServers) {
  const std::optional<int> code = constant("blankCell", "code");
  const std::optional<int> colour = constant("blankCell", "colour");
  const std::optional<int> blink = constant("", "blinkShownFlag");
  const std::optional<int> cursor = constant("", "cursorShownFlag");
  ASSERT_TRUE(code && colour && blink && cursor);
  const Screen blank;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      ASSERT_EQ(blank.at(row, column), (Cell{static_cast<std::uint8_t>(*code), static_cast<std::uint8_t>(*colour)}));
  // Time, background, flags, cursor row and column, colour: no runs.
  constexpr std::size_t kScreenHeader = 8 + 5;
  constexpr std::size_t kFlagsAt = kRecordHeader + 8 + 1;
  const struct {
    bool blinkShown;
    bool cursorShown;
    int flags;
  } cases[] = {{false, false, 0}, {true, false, *blink}, {false, true, *cursor}, {true, true, *blink | *cursor}};
  for (const auto& c : cases) {
    std::string record;
    ASSERT_TRUE(ScreenEncoder().append(record, 0, blank, c.blinkShown, c.cursorShown));
    EXPECT_EQ(record.size(), kRecordHeader + kScreenHeader);
    EXPECT_EQ(static_cast<std::uint8_t>(record.at(kFlagsAt)), c.flags) << c.blinkShown << c.cursorShown;
  }
}

// The codes of RFC 6455 that the page words or closes its own game with.
TEST(PageConstants, TheCloseCodesAreTheWebSocketStandards) {
  const struct {
    std::string_view name;
    int code;
  } cases[] = {{"normal", 1000}, {"goingAway", 1001},     {"protocolError", 1002}, {"badPayload", 1007},
               {"tooBig", 1009}, {"internalError", 1011}, {"tryAgainLater", 1013}};
  for (const auto& c : cases) EXPECT_EQ(constant("closes", c.name), c.code) << c.name;
  // The game's own, in the range left to applications.
  const std::optional<int> idle = constant("closes", "idle");
  ASSERT_TRUE(idle);
  EXPECT_GE(*idle, 4000);
  EXPECT_LE(*idle, 4999);
}

TEST(PageConstants, EachKeyThePageSendsByItsBrowserNameIsDecodedAsThatKey) {
  const struct {
    std::string_view section;
    std::string_view browserName;
    Key::Kind kind;
  } cases[] = {
      {"keys", "Enter", Key::Kind::enter},
      {"keys", "Escape", Key::Kind::escape},
      {"keys", "Tab", Key::Kind::tab},
      {"keys", "Backspace", Key::Kind::backspace},
      {"keys", "Delete", Key::Kind::del},
      {"keys", "Insert", Key::Kind::insert},
      {"keys", "Home", Key::Kind::home},
      {"keys", "End", Key::Kind::end},
      {"keys", "ArrowLeft", Key::Kind::left},
      {"keys", "ArrowRight", Key::Kind::right},
      {"ctrlKeys", "ArrowLeft", Key::Kind::ctrlLeft},
      {"ctrlKeys", "ArrowRight", Key::Kind::ctrlRight},
      {"ctrlKeys", "End", Key::Kind::ctrlEnd},
      {"ctrlKeys", "c", Key::Kind::ctrlC},
      {"ctrlKeys", "C", Key::Kind::ctrlC},
      {"", "otherKey", Key::Kind::other},
  };
  const std::optional<int> keyRecord = constant("client", "key");
  ASSERT_TRUE(keyRecord);
  for (const auto& c : cases) {
    const std::optional<int> number = constant(c.section, c.browserName);
    ASSERT_TRUE(number) << c.section << " " << c.browserName;
    std::string message;
    appendRecord(message, static_cast<ClientRecord>(*keyRecord), std::string(1, static_cast<char>(*number)));
    const ClientInput input = decodeClientMessage(message);
    ASSERT_EQ(input.keys.size(), 1U) << c.section << " " << c.browserName;
    EXPECT_EQ(input.keys[0], Key::named(c.kind)) << c.section << " " << c.browserName;
  }
}

}  // namespace
}  // namespace gourd::web
