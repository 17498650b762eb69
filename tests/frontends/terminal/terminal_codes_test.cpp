// What the game reads from real terminfo entries: the keypad mode it sets
// and resets, the keys that differ from one terminal to the next, and the
// status line (the title) where the entry has one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "frontends/terminal/display.h"
#include "frontends/terminal/terminal_codes.h"

namespace gourd::terminal {
namespace {

using Kind = Key::Kind;

// Checks what TerminalCodes::load yields for named terminal types, against literal bytes. Entries
// compares the keypad strings and two key sequences; StatusLine has a Display write a caption into
// a pipe and compares what comes out. Both skip a case when load returns nothing, so a machine
// without that entry does not fail.
struct CodesCase {
  const char* term;
  std::string keypadOn;
  std::string keypadOff;
  std::string left;
  std::string ctrlLeft;  // empty where the entry names none
};

void PrintTo(const CodesCase& c, std::ostream* os) { *os << c.term; }

class Entries : public ::testing::TestWithParam<CodesCase> {};

// Takes the first key of that kind. A missing key gives an empty string, so an empty field in a
// case asserts that the entry has no such key.
std::string sequenceOf(const TerminalCodes& codes, Kind kind) {
  const auto& keys = codes.keys();
  const auto found = std::find_if(keys.begin(), keys.end(), [&](const EntryKey& k) { return k.kind == kind; });
  return found == keys.end() ? std::string() : found->sequence;
}

TEST_P(Entries, GiveTheKeypadModeAndTheKeys) {
  const CodesCase& c = GetParam();
  const std::optional<TerminalCodes> codes = TerminalCodes::load(c.term);
  if (!codes) GTEST_SKIP() << "no terminfo entry for " << c.term;
  EXPECT_EQ(codes->keypadOn(), c.keypadOn);
  EXPECT_EQ(codes->keypadOff(), c.keypadOff);
  EXPECT_EQ(sequenceOf(*codes, Kind::left), c.left);
  EXPECT_EQ(sequenceOf(*codes, Kind::ctrlLeft), c.ctrlLeft);
}

// The type doubles as the test's name, which GoogleTest limits to letters, digits and underscores;
// StatusCase has a separate name because its types contain hyphens. The vt52 key is written \033D
// since in \x1bD the D would be read as a further hex digit.
INSTANTIATE_TEST_SUITE_P(Terminals, Entries,
                         ::testing::Values(CodesCase{"xterm", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>", "\x1bOD", "\x1b[1;5D"},
                                           CodesCase{"vt52", "\x1b=", "\x1b>", "\033D", ""},
                                           CodesCase{"linux", "", "", "\x1b[D", ""}),
                         [](const ::testing::TestParamInfo<CodesCase>& info) { return info.param.term; });

struct StatusCase {
  const char* name;
  const char* term;
  std::string caption;
  std::string written;  // nothing where the entry has no status line
};

void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }

class StatusLine : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, TakesTheCaptionMadePrintable) {
  const StatusCase& c = GetParam();
  const std::optional<TerminalCodes> codes = TerminalCodes::load(c.term);
  if (!codes) GTEST_SKIP() << "no terminfo entry for " << c.term;
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  {
    // The inner block ends the Display while fds[1] is still open, so anything written as late as
    // its destructor still reaches the pipe.
    Display display(*codes, ColourDepth::ansi16, fds[1]);
    display.caption(c.caption);
  }
  // The loop below stops when read returns 0, which happens only once no write end is open;
  // without this close it would wait for ever.
  close(fds[1]);
  std::string written;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) written.append(buffer, static_cast<std::size_t>(n));
  close(fds[0]);
  EXPECT_EQ(written, c.written);
}

// In the second case the caption's bell and escape must come out as the visible text \x07 and
// \x1b, leaving the final bell as the one that ends the title.
INSTANTIATE_TEST_SUITE_P(
    Terminals, StatusLine,
    ::testing::Values(StatusCase{"XtermTitle", "xterm-256color", "playing 'a.rec'", "\x1b]2;playing 'a.rec'\a"},
                      StatusCase{"ControlsInTheNameTypeNothing", "xterm-256color", "playing 'a\a\x1b]2;x'",
                                 "\x1b]2;playing 'a\\x07\\x1b]2;x'\a"},
                      StatusCase{"EntrysOwnStatusLine", "tmux-256color", "playing 'a.rec'", "\x1b]0;playing 'a.rec'\a"},
                      StatusCase{"LinuxConsoleHasNone", "linux", "playing 'a.rec'", ""}),
    [](const ::testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd::terminal
