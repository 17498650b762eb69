// Fuzzes the web server's decoder of what pages send, with the keys it
// gives offered to the keyboard buffer as the web backend offers them.
// Nothing crashes; a malformed message gives no key; no message gives more
// keys than it has bytes; no control byte becomes a character; and however
// many messages come, the buffer holds a bounded number of keys.
//
// Input: a sequence of messages, each a 16-bit little-endian length and
// that many bytes (the last one cut to what is left).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "core/key_buffer.h"
#include "frontends/live/key_queue.h"
#include "frontends/web/protocol.h"
#include "fuzz_check.h"

namespace {

using gourd::Key;
using gourd::fuzz::require;

void checkKeys(const gourd::web::ClientInput& input, std::string_view message) {
  if (input.malformed) {
    require(input.keys.empty() && input.refused == 0, "a malformed message gives nothing");
    return;
  }
  require(input.keys.size() + static_cast<std::size_t>(input.refused) <= message.size(),
          "no message gives more keys than it has bytes");
  for (const Key& key : input.keys) {
    if (key.kind != Key::Kind::character) continue;
    const std::uint8_t code = key.code;
    require(code != 0, "no key types code 0");
    if (code >= 0x20 && code != 0x7F) continue;
    std::string glyph;
    gourd::appendUtf8(glyph, code);
    require(message.find(glyph) != std::string_view::npos, "a control byte never becomes a character");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  gourd::live::KeyQueue keys;
  keys.setOverflow(gourd::live::KeyQueue::Overflow::wait);
  std::size_t offered = 0;
  for (std::size_t at = 0; at + 2 <= bytes.size();) {
    const std::size_t length = static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8);
    at += 2;
    const std::string_view message = bytes.substr(at, length);
    at += message.size();
    const gourd::web::ClientInput input = gourd::web::decodeClientMessage(message);
    checkKeys(input, message);
    for (const Key& key : input.keys) {
      keys.offer(key);
      ++offered;
    }
  }
  std::size_t held = 0;
  while (keys.next()) ++held;
  require(held <= offered, "the buffer gives back no more keys than it was offered");
  require(held <= gourd::KeyBuffer::kCapacity + gourd::live::KeyQueue::kMostWaiting, "the buffer's keys are bounded");
  return 0;
}
