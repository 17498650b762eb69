// What the game reads from real terminfo entries: the keypad mode it sets
// and resets, and the keys that differ from one terminal to the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "frontends/terminal/terminal_codes.h"

namespace gourd::terminal {
namespace {

using Kind = Key::Kind;

struct EntryCase {
  const char* term;
  std::string keypadOn;
  std::string keypadOff;
  std::string left;
  std::string ctrlLeft;  // empty where the entry names none
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.term; }

class Entries : public ::testing::TestWithParam<EntryCase> {};

std::string sequenceOf(const TerminalCodes& codes, Kind kind) {
  const auto& keys = codes.keys();
  const auto found = std::find_if(keys.begin(), keys.end(), [&](const EntryKey& k) { return k.kind == kind; });
  return found == keys.end() ? std::string() : found->sequence;
}

TEST_P(Entries, GiveTheKeypadModeAndTheKeys) {
  const EntryCase& c = GetParam();
  const std::optional<TerminalCodes> codes = TerminalCodes::load(c.term);
  if (!codes) GTEST_SKIP() << "no terminfo entry for " << c.term;
  EXPECT_EQ(codes->keypadOn(), c.keypadOn);
  EXPECT_EQ(codes->keypadOff(), c.keypadOff);
  EXPECT_EQ(sequenceOf(*codes, Kind::left), c.left);
  EXPECT_EQ(sequenceOf(*codes, Kind::ctrlLeft), c.ctrlLeft);
}

INSTANTIATE_TEST_SUITE_P(Terminals, Entries,
                         ::testing::Values(EntryCase{"xterm", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>", "\x1bOD", "\x1b[1;5D"},
                                           EntryCase{"vt52", "\x1b=", "\x1b>", "\033D", ""},
                                           EntryCase{"linux", "", "", "\x1b[D", ""}),
                         [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.term; });

}  // namespace
}  // namespace gourd::terminal
