// UTF-8, read one character at a time and strictly: the shortest form only,
// no surrogates, nothing above U+10FFFF. Typed keys, key scripts and the
// game's own literals (at compile time) all go through it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gourd {

struct Utf8Char {
  enum class Status : std::uint8_t {
    complete,   // `c` is the character, `length` its bytes
    truncated,  // the text ends inside a character: its first `length` bytes are all there is
    invalid,    // no character: the `length` bytes before the one that broke it are to be passed over
  };
  Status status = Status::invalid;
  char32_t c = 0;
  std::size_t length = 0;
};

namespace detail {

// First bytes of characters of two to four bytes, and the range the second
// byte must lie in: the narrower ranges rule out overlong forms, surrogates
// and values above U+10FFFF.
struct Utf8Lead {
  unsigned char first;
  unsigned char last;
  std::size_t length;
  unsigned char low;
  unsigned char high;
};

constexpr std::array<Utf8Lead, 8> kUtf8Leads = {{
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
}};

}  // namespace detail

// The character that starts at byte `at` of `text` (which must lie inside it).
constexpr Utf8Char decodeUtf8(std::string_view text, std::size_t at = 0) {
  using Status = Utf8Char::Status;
  const auto first = static_cast<unsigned char>(text[at]);
  if (first < 0x80) return {Status::complete, first, 1};
  for (const detail::Utf8Lead& lead : detail::kUtf8Leads) {
    if (first < lead.first || first > lead.last) continue;
    auto c = static_cast<char32_t>(first & (0x7F >> lead.length));
    for (std::size_t i = 1; i < lead.length; ++i) {
      if (at + i >= text.size()) return {Status::truncated, 0, i};
      const auto b = static_cast<unsigned char>(text[at + i]);
      const bool fits = i == 1 ? b >= lead.low && b <= lead.high : (b & 0xC0) == 0x80;
      if (!fits) return {Status::invalid, 0, i};
      c = (c << 6) | (b & 0x3F);
    }
    return {Status::complete, c, lead.length};
  }
  return {Status::invalid, 0, 1};
}

}  // namespace gourd
