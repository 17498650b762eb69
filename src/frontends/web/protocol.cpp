// Records in and out, and the decoder of what the page sends: every length
// checked before it is used, and typed text through code page 437 as the
// terminal maps it.
#include "frontends/web/protocol.h"

#include <cstring>
#include <optional>

#include "core/cp437.h"
#include "core/std_gaps.h"
#include "core/utf8.h"

namespace gourd::web {

namespace {

// Lays out the type byte, the length in two bytes, then the payload: 3 bytes of payload make a
// record of 6. The payload may hold at most 65535 bytes, since the cast would cut a longer length
// while the bytes still followed in full.
void appendRecordBytes(std::string& out, std::uint8_t type, std::string_view payload) {
  appendU8(out, type);
  appendU16(out, static_cast<std::uint16_t>(payload.size()));
  out += payload;
}

std::optional<Key> wireKey(std::uint8_t number) {
  // Unsigned, so a number below kFirstWireKey wraps round to a huge index; the test on `number`
  // itself turns it away as well.
  const std::size_t index = static_cast<std::size_t>(number) - kFirstWireKey;
  if (number < kFirstWireKey || index >= std::size(kWireKeys)) return std::nullopt;
  return Key::named(kWireKeys[index]);
}

// Typed text becomes one key a character; what code page 437 lacks is
// refused, as the terminal refuses it.
bool decodeText(std::string_view text, ClientInput& input) {
  if (text.empty()) return false;
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char character = decodeUtf8(text, at);
    // A character cut off at the end of the record spoils the whole message, so text has to be
    // split between characters.
    if (character.status != Utf8Char::Status::complete) return false;
    at += character.length;
    if (const auto code = cp437FromUnicode(character.c)) {
      input.keys.push_back(Key::character(*code));
    } else {
      // Only counted: the rest of the text still becomes keys, and LocalBackend::take beeps for
      // the loss.
      ++input.refused;
    }
  }
  return true;
}

bool decodeRecord(std::uint8_t type, std::string_view payload, ClientInput& input) {
  switch (static_cast<ClientRecord>(type)) {
    case ClientRecord::key: {
      if (payload.size() != 1) return false;
      const auto key = wireKey(static_cast<std::uint8_t>(payload[0]));
      if (!key) return false;
      input.keys.push_back(*key);
      return true;
    }
    case ClientRecord::text: return decodeText(payload, input);
  }
  // Reached by a type number that ClientRecord does not name.
  return false;
}

}  // namespace

ClientInput decodeClientMessage(std::string_view message) {
  ClientInput input;
  const bool whole = readRecords(
      message, [&](std::uint8_t type, std::string_view payload) { return decodeRecord(type, payload, input); });
  // All or nothing: if the third record is bad, the keys of the first two are dropped too.
  return whole ? input : ClientInput{{}, 0, true};
}

void appendRecord(std::string& out, ServerRecord type, std::string_view payload) {
  appendRecordBytes(out, static_cast<std::uint8_t>(type), payload);
}

void appendRecord(std::string& out, ClientRecord type, std::string_view payload) {
  appendRecordBytes(out, static_cast<std::uint8_t>(type), payload);
}

void appendU8(std::string& out, std::uint8_t value) { out += static_cast<char>(value); }

// Low byte first: 300 (0x012C) goes out as 0x2C, 0x01.
void appendU16(std::string& out, std::uint16_t value) {
  appendU8(out, static_cast<std::uint8_t>(value & 0xFF));
  appendU8(out, static_cast<std::uint8_t>(value >> 8));
}

void appendF64(std::string& out, double value) {
  auto bits = bitCast<std::uint64_t>(value);
  // Shifting gives the low byte first whatever the machine's own byte order; PayloadReader::f64
  // undoes it.
  for (int i = 0; i < 8; ++i, bits >>= 8) appendU8(out, static_cast<std::uint8_t>(bits & 0xFF));
}

bool readRecords(std::string_view message, const std::function<bool(std::uint8_t, std::string_view)>& take) {
  // A message without a record is malformed, not merely idle.
  if (message.empty()) return false;
  while (!message.empty()) {
    PayloadReader header(message);
    const std::uint8_t type = header.u8();
    const std::uint16_t length = header.u16();
    // A header cut short reads as zeros, so isShort must be asked too. A length of 3 with 2 bytes
    // left is refused before `take` sees it.
    if (header.isShort() || header.rest().size() < length) return false;
    // Records before a refused one have already gone to `take`; the caller must discard what they
    // left.
    if (!take(type, header.rest().substr(0, length))) return false;
    message = header.rest().substr(length);
  }
  return true;
}

std::uint8_t PayloadReader::u8() {
  const std::string_view b = bytes(1);
  return b.empty() ? 0 : static_cast<std::uint8_t>(b[0]);
}

std::uint16_t PayloadReader::u16() {
  // Read in its own statement, because the operands of | may be evaluated in either order.
  const std::uint16_t low = u8();
  return static_cast<std::uint16_t>(low | (u8() << 8));
}

double PayloadReader::f64() {
  const std::string_view b = bytes(8);
  if (b.empty()) return 0;
  std::uint64_t bits = 0;
  // From the last byte down, so that the first one ends up lowest.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<std::uint8_t>(b[static_cast<std::size_t>(i)]);
  return bitCast<double>(bits);
}

// Being short lasts: one read too long empties the rest, and later reads give nothing or 0, so a
// caller may read several fields and ask isShort once. The view returned points into the message
// and copies nothing.
std::string_view PayloadReader::bytes(std::size_t count) {
  if (short_ || rest_.size() < count) {
    short_ = true;
    rest_ = {};
    return {};
  }
  const std::string_view b = rest_.substr(0, count);
  rest_.remove_prefix(count);
  return b;
}

}  // namespace gourd::web
