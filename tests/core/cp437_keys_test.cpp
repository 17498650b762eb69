// Code page 437 text and the keyboard buffer.
#include <gtest/gtest.h>

#include "core/cp437.h"
#include "core/key_buffer.h"

namespace gourd {
namespace {

// Checks the conversion between Unicode and code page 437, in literals and in single characters,
// and then the limit and order of the keyboard buffer. A character without a code gives an empty
// result, not a substitute.
TEST(Cp437, LiteralsBecomeOneCodeACell) {
  // Each of these seven glyphs takes three bytes in UTF-8, so 21 bytes become seven codes,
  // converted while compiling.
  constexpr std::string_view bean = "▄█▀█▀█▄"_cp;
  static_assert(bean.size() == 7);
  EXPECT_EQ(static_cast<unsigned char>(bean[0]), 0xDC);
  EXPECT_EQ(static_cast<unsigned char>(bean[1]), 0xDB);
  EXPECT_EQ(static_cast<unsigned char>(bean[2]), 0xDF);
  EXPECT_EQ("░▒▓"_cp, "\xB0\xB1\xB2");
  EXPECT_EQ("it's true."_cp, "it's true.");
}

TEST(Cp437, EveryGlyphMapsBackToItsCodeExceptTheBlanks) {
  for (int code = 1; code < 256; ++code) {
    const auto back = cp437FromUnicode(kCp437Glyphs[static_cast<std::size_t>(code)]);
    // The other 254 codes must come back unchanged, so no two of them can share a glyph.
    if (code == 0x7F) continue;
    ASSERT_TRUE(back) << code;
    EXPECT_EQ(*back, code);
  }
  EXPECT_EQ(cp437ToUtf8("\x02\x03\x05\x06\x15"), "☻♥♣♠§");
}

TEST(Cp437, ControlCharactersAndForeignCharactersAreNotText) {
  for (const char32_t c : {U'\0', U'\x07', U'\x1B', U'\n', U'\x7F', U'€', U'中', U'\U0001F600'})
    EXPECT_FALSE(cp437FromUnicode(c)) << static_cast<unsigned>(c);
  EXPECT_EQ(cp437FromUnicode(U'♥'), 3);
  EXPECT_EQ(cp437FromUnicode(U'é'), 0x82);
}

TEST(KeyBuffer, HoldsFifteenKeysInOrderAndRefusesTheSixteenth) {
  KeyBuffer buffer;
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(buffer.push(Key::character(static_cast<std::uint8_t>('a' + i))));
  // The refused key is not stored: the pops below give the first fifteen, then nothing.
  EXPECT_FALSE(buffer.push(Key::character('z')));
  for (int i = 0; i < 15; ++i) EXPECT_EQ(buffer.pop()->code, 'a' + i);
  EXPECT_FALSE(buffer.pop());
  EXPECT_TRUE(buffer.push(Key::named(Key::Kind::enter))) << "room again after the keys were taken";
}

}  // namespace
}  // namespace gourd
