// One key press as the console sees it: a code page 437 character or one of
// the named keys of the line editor.
#pragma once

#include <cstdint>

namespace gourd {

struct Key {
  enum class Kind : std::uint8_t {
    character,  // `code` holds the code page 437 code
    enter,
    escape,
    tab,
    backspace,
    del,
    insert,
    home,
    end,
    left,
    right,
    ctrlLeft,
    ctrlRight,
    ctrlEnd,
    ctrlC,
    other,  // any other key: good for a key wait, ignored by the line editor
  };

  Kind kind = Kind::other;
  std::uint8_t code = 0;

  static constexpr Key character(std::uint8_t c) { return {Kind::character, c}; }
  static constexpr Key named(Kind k) { return {k, 0}; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

}  // namespace gourd
