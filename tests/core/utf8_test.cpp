// The one UTF-8 reader: whole characters, text that ends inside one, and
// every form it refuses, with how many bytes each takes or passes over.
#include <gtest/gtest.h>

#include <string_view>

#include "core/utf8.h"

namespace gourd {
namespace {

using Status = Utf8Char::Status;

// The game's literals are read at compile time.
static_assert(decodeUtf8("\xE2\x99\xA5").c == U'\u2665');

// Runs decodeUtf8 over a table of texts and checks the status, the length and, for a complete
// character, the code point. Truncated means the text ended while its bytes were still good, so
// more bytes could complete it; invalid means that no continuation could. An invalid length covers
// only the bytes that could still have begun a character: E2 96 Q passes over 2 and leaves Q to be
// read next, while E0 80 AF passes over 1, because 80 can't follow E0.
TEST(Utf8, ReadsOneCharacterAndSaysHowManyBytesItTakesOrPassesOver) {
  struct Case {
    const char* name;
    std::string_view text;
    std::size_t at;
    Status status;
    char32_t c;
    std::size_t length;
  };
  // U+2588 shows the sum for three bytes: E2 96 88 carries 2, 16 and 08 in hex, and 2 << 12 | 16
  // << 6 | 08 is 2588. Q ends the hex escape before it; a letter from A to F would become part of
  // it.
  const Case cases[] = {
      {"ASCII", "A", 0, Status::complete, U'A', 1},
      {"two bytes", "\xC3\xA9", 0, Status::complete, U'\u00E9', 2},
      {"the lowest of two bytes", "\xC2\x80", 0, Status::complete, U'\u0080', 2},
      {"three bytes", "\xE2\x96\x88", 0, Status::complete, U'\u2588', 3},
      {"just below the surrogates", "\xED\x9F\xBF", 0, Status::complete, U'\uD7FF', 3},
      {"four bytes", "\xF0\x9F\x98\x80", 0, Status::complete, U'\U0001F600', 4},
      {"the highest character", "\xF4\x8F\xBF\xBF", 0, Status::complete, U'\U0010FFFF', 4},
      {"from inside a text", "ab\xC3\xA9", 2, Status::complete, U'\u00E9', 2},
      {"cut off after one of two", "\xC3", 0, Status::truncated, 0, 1},
      {"cut off after two of three", "\xE2\x96", 0, Status::truncated, 0, 2},
      {"cut off after three of four", "x\xF0\x9F\x98", 1, Status::truncated, 0, 3},
      {"a stray continuation byte", "\x80", 0, Status::invalid, 0, 1},
      {"a byte that starts nothing", "\xFF", 0, Status::invalid, 0, 1},
      {"overlong in two bytes", "\xC0\xAF", 0, Status::invalid, 0, 1},
      {"overlong in two bytes, highest", "\xC1\xBF", 0, Status::invalid, 0, 1},
      {"overlong in three bytes", "\xE0\x80\xAF", 0, Status::invalid, 0, 1},
      {"overlong in four bytes", "\xF0\x80\x80\xAF", 0, Status::invalid, 0, 1},
      {"a surrogate", "\xED\xA0\x80", 0, Status::invalid, 0, 1},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, Status::invalid, 0, 1},
      {"a first byte above U+10FFFF", "\xF5\x80\x80\x80", 0, Status::invalid, 0, 1},
      {"broken off at the second byte", "\xC3Q", 0, Status::invalid, 0, 1},
      {"broken off at the third byte", "\xE2\x96Q", 0, Status::invalid, 0, 2},
      {"broken off at the fourth byte", "\xF0\x9F\x98Q", 0, Status::invalid, 0, 3},
  };
  for (const Case& c : cases) {
    const Utf8Char u = decodeUtf8(c.text, c.at);
    EXPECT_EQ(u.status, c.status) << c.name;
    EXPECT_EQ(u.length, c.length) << c.name;
    // The other rows hold 0 as a placeholder, so their character is not compared.
    if (c.status == Status::complete) {
      EXPECT_EQ(u.c, c.c) << c.name;
    }
  }
}

}  // namespace
}  // namespace gourd
