// Fuzzes the terminal's key decoder with arbitrary bytes, fed in arbitrary
// pieces as reads from a terminal come, with the usual sequences alone or
// with those of a terminal's entry that differ from them and overlap. Nothing is held after a flush; no
// byte gives more than one key; no control byte becomes a character, and
// no character is code 0; and where the pieces fall does not change the keys,
// even for a sequence too long to be a key.
//
// Input: one byte of piece lengths (its top bit: with the entry), then the
// bytes the terminal sent.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cp437.h"
#include "frontends/terminal/key_decoder.h"
#include "fuzz_check.h"

namespace {

using gourd::fuzz::require;
using gourd::terminal::EntryKey;
using gourd::terminal::KeyDecoder;
using gourd::terminal::KeyEvent;
using Kind = gourd::Key::Kind;

// vt52's Esc and a letter, rxvt's $ keys, keys that are prefixes of
// others, and single bytes that the decoder must leave alone.
const std::vector<EntryKey> kEntry = {
    {"\033D", Kind::left},         {"\033C", Kind::right},   {"\033[7$", Kind::home}, {"\033[1", Kind::other},
    {"\033[1;9q", Kind::ctrlLeft}, {"\033[2", Kind::insert}, {"\033O", Kind::del},    {"\b", Kind::left},
    {"\n", Kind::other},           {"x", Kind::other},
};

const std::vector<EntryKey> kNoEntry;

constexpr std::uint8_t kWithEntry = 0x80;

std::vector<KeyEvent> decodeWhole(std::string_view bytes, const std::vector<EntryKey>& entry) {
  KeyDecoder decoder(entry);
  std::vector<KeyEvent> events;
  decoder.feed(bytes, events);
  decoder.flush(events);
  require(!decoder.pending(), "nothing is held after a flush");
  return events;
}

// Pieces of 1 to 8 bytes, their lengths cycling through the bits of `pattern`.
std::vector<KeyEvent> decodeInPieces(std::string_view bytes, std::uint8_t pattern, const std::vector<EntryKey>& entry) {
  KeyDecoder decoder(entry);
  std::vector<KeyEvent> events;
  for (std::size_t at = 0, turn = 0; at < bytes.size(); ++turn) {
    const std::size_t length = 1 + ((pattern >> (turn % 6)) & 7);
    decoder.feed(bytes.substr(at, length), events);
    at += length;
  }
  decoder.flush(events);
  require(!decoder.pending(), "nothing is held after a flush");
  return events;
}

void checkEvents(const std::vector<KeyEvent>& events, std::string_view bytes) {
  require(events.size() <= bytes.size(), "no byte gives more than one key");
  for (const KeyEvent& event : events) {
    if (event.type != KeyEvent::Type::key || event.key.kind != gourd::Key::Kind::character) continue;
    const std::uint8_t code = event.key.code;
    require(code != 0, "no key types code 0");
    if (code >= 0x20 && code != 0x7F) continue;
    // Codes 1 to 31 and 127 are glyphs too, but only their UTF-8 form types them.
    std::string glyph;
    gourd::appendUtf8(glyph, code);
    require(bytes.find(glyph) != std::string_view::npos, "a control byte never becomes a character");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<EntryKey>& entry = (data[0] & kWithEntry) != 0 ? kEntry : kNoEntry;
  const std::vector<KeyEvent> whole = decodeWhole(bytes, entry);
  checkEvents(whole, bytes);
  const std::vector<KeyEvent> pieces = decodeInPieces(bytes, data[0], entry);
  checkEvents(pieces, bytes);
  require(whole == pieces, "where the pieces fall does not change the keys");
  return 0;
}
