// Turns the bytes a terminal sends into keys: the sequences its terminfo
// entry names, then the escape sequences of xterm, VTE, tmux, screen and
// the Linux console, UTF-8 text mapped to code page 437, and control bytes
// as keys that never reach the screen. An unknown sequence, a key with Alt
// held or a control string (as a pasted OSC) is one refused key, whatever
// bytes it is made of. Plain code with no terminal library behind it, so
// that any byte string can be fed to it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/key.h"

namespace gourd::terminal {

struct KeyEvent {
  enum class Type : std::uint8_t {
    key,      // `key` was pressed
    refused,  // a character code page 437 lacks, or bytes that are no UTF-8: beep
    suspend,  // Ctrl+Z: the player wants the shell back for a while
  };
  Type type = Type::key;
  Key key;

  friend constexpr bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// A key as a terminal's entry describes it: the bytes it sends.
struct EntryKey {
  std::string sequence;
  Key::Kind kind;
};

// Where the decoder is in the rest of a sequence cut off for its length.
enum class SkippedPart : std::uint8_t { none, parameters, intermediates, controlString };

class KeyDecoder {
 public:
  // A sequence longer than this is not one a terminal sends: it is dropped
  // as one unknown key instead of being held for ever.
  static constexpr std::size_t kLongestSequence = 32;

  KeyDecoder() = default;
  // The entry's keys come before the usual sequences. Only escape
  // sequences of them are taken: a single byte (an entry's ^H for Left or
  // ^J for Down) keeps its usual meaning, or Backspace and Enter would be
  // lost.
  explicit KeyDecoder(const std::vector<EntryKey>& entryKeys);

  // Decodes `bytes`, appending what they complete to `out`. The start of a
  // sequence that may go on is held back for the next call.
  void feed(std::string_view bytes, std::vector<KeyEvent>& out);
  // Nothing more came in time (about 50 ms): what is held is taken as it
  // stands, so a lone Esc becomes the Esc key, and the rest of a sequence
  // cut off for its length is not waited for any more.
  void flush(std::vector<KeyEvent>& out);
  // Whether bytes are held back waiting for the rest of a sequence, or the
  // rest of a long one is being skipped.
  bool pending() const { return !held_.empty() || skipping_ != SkippedPart::none; }

 private:
  void decode(bool final, std::vector<KeyEvent>& out);
  bool skip(std::size_t& at, bool final);
  // The entry's key at the start of `s`: its length, 0 when none is, or
  // nothing when `s` may yet become one.
  std::optional<std::size_t> entryKeyAt(std::string_view s, bool final, Key::Kind& kind) const;

  std::vector<EntryKey> entryKeys_;
  std::string held_;
  bool afterCarriageReturn_ = false;
  SkippedPart skipping_ = SkippedPart::none;
};

}  // namespace gourd::terminal
