// The real game in a real terminal emulator: it starts, shows its prompt,
// and however it ends, the terminal is left as it was found.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <csignal>
#include <string>

#include "tmux_harness.h"

namespace gourd {
namespace {

using testkit::eventually;
using testkit::TmuxRun;

// capture-pane drops the blank at the end of a row.
constexpr const char* kNamePrompt = "What is your bean's name?";
constexpr const char* kHitAnyKey = "Hit any key to return to system";

enum class Program { game, fatalProbe };

const std::string kFatalProbe = std::string(GOURD_CONSOLE_PROBE) + " fatal";
const std::string kBlinkProbe = std::string(GOURD_CONSOLE_PROBE) + " blink";

struct EndCase {
  const char* name;
  Program program;
  const char* term;
  const char* waitFor;  // on screen before the ending is sent
  const char* keys;     // send-keys arguments, or empty
  int signal;           // sent to the program, or 0
  const char* secondWait;  // on screen before secondKeys, or empty
  const char* secondKeys;
  int status;
  const char* error;  // expected in stderr, or empty for nothing at all
};

// Test names and failures show the case by its name.
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class Endings : public ::testing::TestWithParam<EndCase> {
 protected:
  void SetUp() override {
    if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(Endings, LeaveTheTerminalAsItWas) {
  const EndCase& c = GetParam();
  if (!testkit::haveTerminalType(c.term)) GTEST_SKIP() << "no terminfo entry for " << c.term;
  TmuxRun run(c.program == Program::game ? GOURD_FEUD : kFatalProbe, c.term);
  ASSERT_TRUE(eventually([&] { return run.screen().find(c.waitFor) != std::string::npos; }))
      << "never showed '" << c.waitFor << "'; the screen:\n"
      << run.screen() << "\nstderr: " << run.errors();
  EXPECT_EQ(run.paneState("#{alternate_on}"), "1") << "the game runs on the alternate screen";
  if (*c.keys != '\0') run.sendKeys(c.keys);
  if (c.signal != 0) run.signal(c.signal);
  if (*c.secondWait != '\0') {
    ASSERT_TRUE(eventually([&] { return run.screen().find(c.secondWait) != std::string::npos; }))
        << "never showed '" << c.secondWait << "'; the screen:\n"
        << run.screen();
    run.sendKeys(c.secondKeys);
  }
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << "did not end; the screen:\n" << run.screen();
  EXPECT_EQ(run.status(), c.status);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
  EXPECT_EQ(run.paneState("#{alternate_on} #{cursor_flag}"), "0 1") << "main screen, cursor shown";
  if (*c.error == '\0') {
    EXPECT_EQ(run.errors(), "");
  } else {
    EXPECT_NE(run.errors().find(c.error), std::string::npos) << run.errors();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Endings,
    ::testing::Values(
        EndCase{"QuitInTmux", Program::game, "tmux-256color", kNamePrompt, "QUIT Enter", 0, "", "", 0, ""},
        EndCase{"ExitInScreen", Program::game, "screen", kNamePrompt, "e x i t Enter", 0, "", "", 0, ""},
        EndCase{"QuitInDirectColour", Program::game, "xterm-direct", kNamePrompt, "Q u i t Enter", 0, "", "", 0, ""},
        EndCase{"QuitOnAnEightColourTerminal", Program::game, "xterm", kNamePrompt, "QUIT Enter", 0, "", "", 0, ""},
        EndCase{"BreakAtTheLine", Program::game, "tmux-256color", kNamePrompt, "C-c", 0, kHitAnyKey, "x", 130, ""},
        EndCase{"Sigterm", Program::game, "tmux-256color", kNamePrompt, "", SIGTERM, "", "", 128 + SIGTERM, ""},
        EndCase{"Sighup", Program::game, "tmux-256color", kNamePrompt, "", SIGHUP, "", "", 128 + SIGHUP, ""},
        EndCase{"SigintFromOutside", Program::game, "tmux-256color", kNamePrompt, "", SIGINT, "", "", 128 + SIGINT,
                ""},
        EndCase{"CrashSignal", Program::game, "tmux-256color", kNamePrompt, "", SIGSEGV, "", "", 128 + SIGSEGV, ""},
        EndCase{"FatalError", Program::fatalProbe, "tmux-256color", kHitAnyKey, "x", 0, "", "", 255,
                "Illegal function call"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

class Terminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

// The 0-based column where `text` begins on the screen, or -1 (the rows
// are UTF-8: a column is a character, not a byte).
int columnOf(const std::string& screen, const std::string& text) {
  const std::size_t at = screen.find(text);
  if (at == std::string::npos) return -1;
  const std::size_t lineStart = screen.rfind('\n', at);
  const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
  return static_cast<int>(std::count_if(screen.begin() + static_cast<std::ptrdiff_t>(from),
                                        screen.begin() + static_cast<std::ptrdiff_t>(at),
                                        [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

TEST_F(Terminal, ATooSmallTerminalWaitsForAResizeAndResizingRecentres) {
  TmuxRun run(GOURD_FEUD, "tmux-256color", 70, 20);
  ASSERT_TRUE(eventually([&] { return run.screen().find("at least 80 x 25; this one is 70 x 20") != std::string::npos; }))
      << run.screen();
  run.resize(100, 30);
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  // The prompt is at column 5 of the screen, which has 10 columns of margin.
  EXPECT_EQ(columnOf(run.screen(), "What is your"), 14);
  run.resize(120, 40);
  ASSERT_TRUE(eventually([&] { return columnOf(run.screen(), "What is your") == 24; })) << run.screen();
  run.sendKeys("QUIT Enter");
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
}

TEST_F(Terminal, CtrlZSuspendsWithTheTerminalRestoredAndFgRedraws) {
  TmuxRun run(GOURD_FEUD, "tmux-256color", 100, 30, testkit::Shell::jobControl);
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.sendKeys("a b");
  ASSERT_TRUE(eventually([&] { return run.screen().find(std::string(kNamePrompt) + " ab") != std::string::npos; }));
  run.sendKeys("C-z");
  ASSERT_TRUE(eventually([&] { return run.paneState("#{alternate_on} #{cursor_flag}") == "0 1"; }));
  run.resume();
  ASSERT_TRUE(eventually([&] { return run.paneState("#{alternate_on}") == "1"; }));
  ASSERT_TRUE(eventually([&] { return run.screen().find(std::string(kNamePrompt) + " ab") != std::string::npos; }))
      << run.screen();
  run.sendKeys("BSpace BSpace QUIT Enter");
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
}

// Line editing through tmux's own key sequences: each case makes "QUIT"
// only if its keys arrive as the keys they are, and the game then ends.
struct EditCase {
  const char* name;
  const char* keys;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class Editing : public ::testing::TestWithParam<EditCase> {
 protected:
  void SetUp() override {
    if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(Editing, KeysReachTheLineEditor) {
  TmuxRun run(GOURD_FEUD, "tmux-256color");
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.sendKeys(GetParam().keys);
  run.sendKeys("Enter");
  ASSERT_TRUE(eventually([&] { return run.finished() || run.screen().find("What colour") != std::string::npos; }));
  ASSERT_TRUE(run.finished()) << "the line was not QUIT:\n" << run.screen();
  EXPECT_EQ(run.status(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, Editing,
    ::testing::Values(EditCase{"Left", "QUIX Left T"}, EditCase{"HomeAndRight", "QUIX Home Right Right Right T"},
                      EditCase{"End", "QUI Home End T"}, EditCase{"CtrlLeft", "XUIT C-Left Q"},
                      EditCase{"CtrlRightAndBackspace", "QUIY Home C-Right BSpace T"},
                      EditCase{"CtrlEnd", "QUITXYZ Left Left Left C-End"}, EditCase{"Escape", "ABC Escape QUIT"},
                      EditCase{"Delete", "QUITX Left DC"}, EditCase{"Insert", "QIT Left Left IC U"},
                      EditCase{"Tab", "Tab QUIT"}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

struct ColourCase {
  const char* term;
  const char* text;        // colour 15 for the prompt
  const char* background;  // black
};

// Test names and failures show the case by its name.
void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.term; }

class Colours : public ::testing::TestWithParam<ColourCase> {
 protected:
  void SetUp() override {
    if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
    if (!testkit::haveTerminalType(GetParam().term)) GTEST_SKIP() << "no terminfo entry for " << GetParam().term;
  }
};

TEST_P(Colours, ReachTheTerminalInItsOwnTerms) {
  const ColourCase& c = GetParam();
  TmuxRun run(GOURD_FEUD, c.term);
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  const std::string screen = run.screenWithColours();
  EXPECT_NE(screen.find(std::string(c.text) + "What is your"), std::string::npos) << screen;
  EXPECT_NE(screen.find(c.background), std::string::npos) << screen;
  run.sendKeys("QUIT Enter");
  ASSERT_TRUE(eventually([&] { return run.finished(); }));
}

INSTANTIATE_TEST_SUITE_P(
    Depths, Colours,
    ::testing::Values(ColourCase{"tmux-256color", "\x1b[38;5;231m", "\x1b[48;5;16m"},
                      ColourCase{"xterm-direct", "\x1b[38;2;255;255;255m", "\x1b[48;2;1;1;1m"},
                      ColourCase{"xterm", "\x1b[1m\x1b[37m", "\x1b[40m"}),
    [](const ::testing::TestParamInfo<ColourCase>& info) {
      std::string name = info.param.term;
      std::erase(name, '-');
      return name;
    });

// Blinking is the program's own: the text's colour flips between yellow and
// the blue background, with no blink attribute for the terminal to ignore.
TEST_F(Terminal, BlinkingColoursFlipBetweenTheirColourAndTheBackground) {
  TmuxRun run(kBlinkProbe, "tmux-256color");
  ASSERT_TRUE(eventually([&] { return run.screen().find("Steady probe") != std::string::npos; })) << run.screen();
  // The row of the blinking text, with its colour changes.
  const auto blinkingRow = [&] {
    const std::string screen = run.screenWithColours();
    const std::size_t at = screen.find("Blinking probe");
    const std::size_t start = screen.rfind('\n', at) + 1;
    return screen.substr(start, at - start);
  };
  // Shown: yellow just before the text; hidden: still the blue of the
  // margin before it.
  const auto shown = [&] { return blinkingRow().ends_with("\x1b[38;5;227m"); };
  const auto hidden = [&] { return blinkingRow().find("\x1b[38;5;227m") == std::string::npos; };
  EXPECT_TRUE(eventually(shown));
  EXPECT_TRUE(eventually(hidden));
  EXPECT_TRUE(eventually(shown));
  EXPECT_EQ(run.screenWithColours().find("\x1b[5m"), std::string::npos) << "no terminal blink";
  EXPECT_NE(run.screenWithColours().find("\x1b[48;5;19m"), std::string::npos) << "a blue background";
  run.sendKeys("x");
  ASSERT_TRUE(eventually([&] { return run.finished(); }));
  EXPECT_EQ(run.status(), 0);
}

struct RefusalCase {
  const char* name;
  const char* term;
  const char* locale;
  const char* reason;  // in the one sentence on stderr
};

// Test names and failures show the case by its name.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public ::testing::TestWithParam<RefusalCase> {
 protected:
  void SetUp() override {
    if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

TEST_P(Refusals, SayWhyInOneSentenceWithTheTerminalUntouched) {
  const RefusalCase& c = GetParam();
  TmuxRun run(GOURD_FEUD, c.term, 100, 30, testkit::Shell::script, c.locale);
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 1);
  const std::string errors = run.errors();
  EXPECT_NE(errors.find(c.reason), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
  EXPECT_EQ(run.paneState("#{alternate_on} #{cursor_flag}"), "0 1");
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, Refusals,
    ::testing::Values(RefusalCase{"NotUtf8", "tmux-256color", "C", "UTF-8 locale"},
                      RefusalCase{"NoColours", "vt100", "C.UTF-8", "8 colours"},
                      RefusalCase{"UnknownType", "no-such-terminal", "C.UTF-8", "unknown"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd
