// Key scripts: characters, named keys, waits and the errors that refuse a script.
#include <gtest/gtest.h>

#include "record/key_script.h"

namespace gourd {
namespace {

using K = Key::Kind;

// Characters become code page 437 codes: é is 0x82 and the heart is 3. A typed newline or tab
// gives the same key as its name in braces. The last three characters of the script, "{{}", give
// two keys: the doubled brace is one '{', and a '}' outside a token stands for itself.
TEST(KeyScript, CharactersNamedKeysAndWaits) {
  const auto items = parseKeyScript(
      "aé♥\n{Enter}{Esc}{Tab}\t{Bksp}{Del}{Ins}{Home}{End}{Left}{Right}"
      "{Ctrl-Left}{Ctrl-Right}{Ctrl-End}{Ctrl-C}{Space}{wait 1.5}{{}");
  ASSERT_TRUE(items);
  const std::vector<Key> expected = {
      Key::character('a'),      Key::character(0x82),   Key::character(3),     Key::named(K::enter),
      Key::named(K::enter),     Key::named(K::escape),  Key::named(K::tab),    Key::named(K::tab),
      Key::named(K::backspace), Key::named(K::del),     Key::named(K::insert), Key::named(K::home),
      Key::named(K::end),       Key::named(K::left),    Key::named(K::right),  Key::named(K::ctrlLeft),
      Key::named(K::ctrlRight), Key::named(K::ctrlEnd), Key::named(K::ctrlC),  Key::character(' '),
  };
  // The 20 keys, the wait and the two braces make 23 items. ASSERT guards the indexing that
  // follows.
  ASSERT_EQ(items->size(), expected.size() + 3);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ((*items)[i].type, ScriptItem::Type::key) << i;
    EXPECT_EQ((*items)[i].key, expected[i]) << i;
  }
  EXPECT_EQ((*items)[expected.size()].type, ScriptItem::Type::wait);
  EXPECT_DOUBLE_EQ((*items)[expected.size()].seconds, 1.5);
  EXPECT_EQ((*items)[expected.size() + 1].key, Key::character('{'));
  EXPECT_EQ((*items)[expected.size() + 2].key, Key::character('}'));
}

// "\r\n" gives one Enter and a lone "\r" gives one too, so the script has four items.
TEST(KeyScript, CarriageReturnsAreEnterOnce) {
  const auto items = parseKeyScript("a\r\nb\r");
  ASSERT_TRUE(items);
  ASSERT_EQ(items->size(), 4u);
  EXPECT_EQ((*items)[1].key, Key::named(K::enter));
  EXPECT_EQ((*items)[3].key, Key::named(K::enter));
}

// The offset is the byte where the refused token begins, not where reading failed: "abc{Enter"
// gives 3, the place of its brace. Names must match in case, and characters outside code page 437,
// broken UTF-8 and control bytes are refused as well.
TEST(KeyScript, BadTokensAreRefusedWithTheirPlace) {
  struct Bad {
    const char* script;
    std::size_t offset;
  };
  const Bad cases[] = {
      {"ab{Nope}", 2}, {"{enter}", 0}, {"x{wait}", 1}, {"{wait -1}", 0}, {"{wait 1s}", 0}, {"abc{Enter", 3},
      {"€", 0},        {"\xC3", 0},    {"ok\xFF", 2},  {"\xC0\xC1", 0},  {"\x01", 0},
  };
  for (const Bad& c : cases) {
    KeyScriptError error;
    EXPECT_FALSE(parseKeyScript(c.script, &error)) << c.script;
    EXPECT_EQ(error.offset, c.offset) << c.script;
    EXPECT_FALSE(error.message.empty());
  }
}

TEST(KeyScript, TextOfTheScriptInAnErrorHasNoControlBytes) {
  KeyScriptError error;
  EXPECT_FALSE(parseKeyScript("{\x1b]0;title\x07}", &error));
  EXPECT_EQ(error.message, "no key is named '{\\x1b]0;title\\x07}'");
  // The value has 61 bytes. The message quotes its first 40, the escaped byte counting as one, so
  // 39 digits remain before the dots.
  EXPECT_FALSE(parseKeyScript("{wait \x9b" + std::string(60, '1') + "}", &error));
  EXPECT_EQ(error.message, "{wait S} needs a number of seconds, not '\\x9b" + std::string(39, '1') + "...'");
}

}  // namespace
}  // namespace gourd
