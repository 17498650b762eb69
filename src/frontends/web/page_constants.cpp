// The page's constants as JavaScript: each number read from the table that
// the game or the server itself uses, and the browser's names of the keys
// the page sends.
#include "frontends/web/page_constants.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <type_traits>

#include "core/cp437.h"
#include "core/palette.h"
#include "core/screen.h"
#include "frontends/live/key_queue.h"
#include "frontends/web/limits.h"
#include "frontends/web/module_page.h"
#include "frontends/web/protocol.h"
#include "frontends/web/server_records.h"
#include "picture/font.h"
#include "picture/raster.h"
#include "record/recording.h"
#include "record/transcript.h"
#include "sound/bell.h"
#include "sound/sample_clock.h"
#include "sound/square_synth.h"

namespace gourd::web {

namespace {

// How the browser names each key the page sends as a wire key (its
// KeyboardEvent.key), with or without Ctrl. Any other key with a name of
// more than one character is the wire's "other" key.
struct BrowserKey {
  Key::Kind kind;
  std::string_view name;
  bool ctrl;
};

constexpr BrowserKey kBrowserKeys[] = {
    {Key::Kind::enter, "Enter", false},
    {Key::Kind::escape, "Escape", false},
    {Key::Kind::tab, "Tab", false},
    {Key::Kind::backspace, "Backspace", false},
    {Key::Kind::del, "Delete", false},
    {Key::Kind::insert, "Insert", false},
    {Key::Kind::home, "Home", false},
    {Key::Kind::end, "End", false},
    {Key::Kind::left, "ArrowLeft", false},
    {Key::Kind::right, "ArrowRight", false},
    {Key::Kind::ctrlLeft, "ArrowLeft", true},
    {Key::Kind::ctrlRight, "ArrowRight", true},
    {Key::Kind::ctrlEnd, "End", true},
    {Key::Kind::ctrlC, "c", true},
    {Key::Kind::ctrlC, "C", true},
};

// A name for every record type; a new type without one does not compile
// cleanly (-Wswitch).
std::optional<std::string_view> nameOf(ServerRecord type) {
  switch (type) {
    case ServerRecord::hello: return "hello";
    case ServerRecord::screen: return "screen";
    case ServerRecord::tone: return "tone";
    case ServerRecord::stop: return "stop";
    case ServerRecord::beep: return "beep";
    case ServerRecord::notice: return "notice";
    case ServerRecord::gameOver: return "gameOver";
  }
  return std::nullopt;
}

std::optional<std::string_view> nameOf(Notice notice) {
  switch (notice) {
    case Notice::serverFull: return "serverFull";
    case Notice::idle: return "idle";
    case Notice::flood: return "flood";
    case Notice::badMessage: return "badMessage";
    case Notice::shuttingDown: return "shuttingDown";
    case Notice::gameEnded: return "gameEnded";
  }
  return std::nullopt;
}

std::optional<std::string_view> nameOf(CloseCode code) {
  switch (code) {
    case CloseCode::normal: return "normal";
    case CloseCode::goingAway: return "goingAway";
    case CloseCode::protocolError: return "protocolError";
    case CloseCode::badPayload: return "badPayload";
    case CloseCode::tooBig: return "tooBig";
    case CloseCode::internalError: return "internalError";
    case CloseCode::tryAgainLater: return "tryAgainLater";
    case CloseCode::idle: return "idle";
  }
  return std::nullopt;
}

std::optional<std::string_view> nameOf(ClientRecord type) {
  switch (type) {
    case ClientRecord::key: return "key";
    case ClientRecord::text: return "text";
  }
  return std::nullopt;
}

int wireNumber(Key::Kind kind) {
  const auto* at = std::find(std::begin(kWireKeys), std::end(kWireKeys), kind);
  if (at == std::end(kWireKeys)) throw std::logic_error("a browser key that the wire has no number for");
  return static_cast<int>(at - std::begin(kWireKeys)) + kFirstWireKey;
}

// Builds one object literal, its members in the order given, a member a
// line; nested ones one step further in.
class Members {
 public:
  explicit Members(int depth = 2) : indent_(static_cast<std::size_t>(2 * depth), ' ') {}
  Members& add(std::string_view name, std::string_view value) {
    text_ += first_ ? "\n" : ",\n";
    first_ = false;
    text_ += indent_ + "\"" + std::string(name) + "\": " + std::string(value);
    return *this;
  }
  Members& add(std::string_view name, double value) { return add(name, jsonNumber(value)); }
  std::string close() const { return "{" + text_ + "\n" + indent_.substr(2) + "}"; }

 private:
  std::string indent_;
  std::string text_;
  bool first_ = true;
};

// Every named value of an enumeration of one or two bytes.
template <typename Enum>
std::string namedValues() {
  Members values;
  for (long value = 0; value <= std::numeric_limits<std::underlying_type_t<Enum>>::max(); ++value)
    if (const auto name = nameOf(static_cast<Enum>(value))) values.add(*name, static_cast<double>(value));
  return values.close();
}

std::string browserKeys(bool ctrl) {
  Members keys;
  for (const BrowserKey& key : kBrowserKeys)
    if (key.ctrl == ctrl) keys.add(key.name, wireNumber(key.kind));
  return keys.close();
}

// Every wire key but "other" has a browser name, so the page can send it.
void checkEveryWireKeyIsNamed() {
  for (const Key::Kind kind : kWireKeys) {
    const bool named = std::any_of(std::begin(kBrowserKeys), std::end(kBrowserKeys),
                                   [&](const BrowserKey& key) { return key.kind == kind; });
    if (!named && kind != Key::Kind::other) throw std::logic_error("a wire key the browser has no name for");
  }
}

}  // namespace

std::string pageConstantsScript() {
  checkEveryWireKeyIsNamed();
  Members bell;
  bell.add("hz", kBellHz).add("seconds", kBellSeconds);
  Members hello;
  hello.add("glyphs", static_cast<double>(picture::Font{}.glyphs.size()))
      .add("textColours", static_cast<double>(kTextColours.size()))
      .add("backgrounds", kHelloBackgrounds)
      .add("characters", static_cast<double>(kCp437Glyphs.size()))
      .add("fullLevel", kHelloFullLevel);
  Members blank;
  blank.add("code", Cell{}.code).add("colour", Cell{}.colour);
  Members all(1);
  all.add("protocolVersion", kProtocolVersion)
      .add("recordHeader", static_cast<double>(kRecordHeader))
      .add("server", namedValues<ServerRecord>())
      .add("client", namedValues<ClientRecord>())
      .add("notices", namedValues<Notice>())
      .add("closes", namedValues<CloseCode>())
      .add("hello", hello.close())
      .add("blinkShownFlag", kBlinkShownFlag)
      .add("cursorShownFlag", kCursorShownFlag)
      .add("blankCell", blank.close())
      .add("mostMessage", static_cast<double>(Limits{}.maxMessageBytes))
      .add("mostWaitingKeys", static_cast<double>(live::KeyQueue::kMostWaiting))
      .add("mostName", static_cast<double>(PageRecording::kMostName))
      .add("keys", browserKeys(false))
      .add("ctrlKeys", browserKeys(true))
      .add("otherKey", wireNumber(Key::Kind::other))
      .add("columns", Screen::kColumns)
      .add("rows", Screen::kRows)
      .add("cellWidth", picture::kCellWidth)
      .add("cellHeight", picture::kCellHeight)
      .add("blinking", kBlink)
      .add("cursorFirstRow", picture::kCursorFirstRow)
      .add("sampleRate", kSampleRate)
      .add("level", SquareSynth::kLevel / 32768.0)
      .add("soundDelay", SquareSynth::kDelay)
      .add("bell", bell.close())
      .add("largestRecording", static_cast<double>(kLargestRecording));
  return "'use strict';\n"
         "// Generated by gourd-page-constants from the game's own tables: do not edit.\n"
         "const GOURD = Object.freeze(" +
         all.close() + ");\n";
}

}  // namespace gourd::web
