// The web game's wire format (doc/web-protocol.md): binary WebSocket
// messages, each one or more records of a type byte, a 16-bit payload
// length and the payload, numbers little-endian. The server tells the page
// what the console shows and plays; the page sends keys and typed text.
// Plain code, so that the decoder of what comes from outside can be fuzzed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/key.h"

namespace gourd::web {

inline constexpr std::uint8_t kProtocolVersion = 2;
inline constexpr std::size_t kRecordHeader = 3;  // type, payload length
inline constexpr std::size_t kMostPayload = 0xFFFF;

// Server to page.
enum class ServerRecord : std::uint8_t {
  hello = 0x01,     // version, font, colours, code page, limits: first, once
  screen = 0x02,    // time, background, blink, cursor, changed cells
  tone = 0x03,      // start, length, frequency
  stop = 0x04,      // time: all sound from then on stops
  beep = 0x05,      // time
  notice = 0x06,    // why the game ends (or what the page should say), UTF-8
  gameOver = 0x07,  // the program's exit status
};

// The screen record's flags.
inline constexpr std::uint8_t kBlinkShownFlag = 1;   // blinking text shows now
inline constexpr std::uint8_t kCursorShownFlag = 2;  // the cursor shows now

// Page to server.
enum class ClientRecord : std::uint8_t {
  key = 0x10,   // one named key
  text = 0x11,  // typed text, UTF-8
};

// The named keys as the page sends them, by wire number.
inline constexpr Key::Kind kWireKeys[] = {
    Key::Kind::enter,    Key::Kind::escape,    Key::Kind::tab,     Key::Kind::backspace, Key::Kind::del,
    Key::Kind::insert,   Key::Kind::home,      Key::Kind::end,     Key::Kind::left,      Key::Kind::right,
    Key::Kind::ctrlLeft, Key::Kind::ctrlRight, Key::Kind::ctrlEnd, Key::Kind::ctrlC,     Key::Kind::other,
};
// Wire number n (from 1) is kWireKeys[n - 1].
inline constexpr std::uint8_t kFirstWireKey = 1;

// Why the page is told a game ends, with the WebSocket close code that goes
// with it.
enum class Notice : std::uint8_t {
  serverFull = 1,
  idle = 2,
  flood = 3,
  badMessage = 4,
  shuttingDown = 5,
  gameEnded = 6,  // the game ended itself with something to say (a recording that does not fit)
};

// How a game's WebSocket closes: the standard codes the server and the
// page's own game use, and one of the game's own.
enum class CloseCode : std::uint16_t {
  normal = 1000,         // the game is over
  goingAway = 1001,      // the server is shutting down
  protocolError = 1002,  // a message that is not of this protocol
  badPayload = 1007,     // a text message
  tooBig = 1009,         // a message over the limit (the WebSocket closes so by itself)
  internalError = 1011,  // the page's own game could not start or stopped on an error
  tryAgainLater = 1013,  // the server is full, or has no thread for the game
  idle = 4000,           // no key for too long
};

// What one message from the page asks for.
struct ClientInput {
  std::vector<Key> keys;
  int refused = 0;         // typed characters code page 437 has no glyph for
  bool malformed = false;  // not a message of this protocol: nothing is taken
};

// Decodes one whole WebSocket message from the page. Any bytes may come:
// a message that is not wholly well formed is malformed and gives no key.
ClientInput decodeClientMessage(std::string_view message);

// Encoding helpers, shared by the server's records and the tests' pages.
void appendRecord(std::string& out, ServerRecord type, std::string_view payload);
void appendRecord(std::string& out, ClientRecord type, std::string_view payload);
void appendU8(std::string& out, std::uint8_t value);
void appendU16(std::string& out, std::uint16_t value);
void appendF64(std::string& out, double value);

// Hands a message's records in turn to `take` (type, payload). True when
// the message holds at least one record, every one whole and taken; it
// stops at the first that is not.
bool readRecords(std::string_view message, const std::function<bool(std::uint8_t, std::string_view)>& take);

// Reads numbers off a payload; a read past its end marks it short.
class PayloadReader {
 public:
  explicit PayloadReader(std::string_view payload) : rest_(payload) {}
  std::uint8_t u8();
  std::uint16_t u16();
  double f64();
  std::string_view bytes(std::size_t count);
  std::string_view rest() const { return rest_; }
  bool atEnd() const { return rest_.empty(); }
  bool isShort() const { return short_; }

 private:
  std::string_view rest_;
  bool short_ = false;
};

}  // namespace gourd::web
