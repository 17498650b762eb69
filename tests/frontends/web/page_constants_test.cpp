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
