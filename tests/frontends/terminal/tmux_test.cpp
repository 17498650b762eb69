// The real game in a real terminal emulator: it starts, shows its prompt,
// and however it ends, the terminal is left as it was found.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <string>

#include "support/scratch_folder.h"
#include "tmux_harness.h"

namespace gourd {
namespace {

using testkit::eventually;
using testkit::TmuxRun;

// capture-pane drops the blank at the end of a row.
constexpr const char* kNamePrompt = "What is your bean's name?";
constexpr const char* kHitAnyKey = "Hit any key to return to system";
constexpr const char* kTooSmallWayOut = "Enlarge the window, or press Ctrl+C to quit.";
// Keypad transmit mode, as tmux keeps it for the pane: cursor keys and keypad.
constexpr const char* kKeypadModes = "#{keypad_cursor_flag} #{keypad_flag}";

enum class Program { game, fatalProbe };

const std::string kFatalProbe = std::string(GOURD_CONSOLE_PROBE) + " fatal";
const std::string kBlinkProbe = std::string(GOURD_CONSOLE_PROBE) + " blink";
const std::string kScrollProbe = std::string(GOURD_CONSOLE_PROBE) + " scroll";

struct EndCase {
  const char* name;
  Program program;
  const char* term;
  const char* waitFor;     // on screen before the ending is sent
  const char* keys;        // send-keys arguments, or empty
  int signal;              // sent to the program, or 0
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
  EXPECT_EQ(run.paneState(kKeypadModes), "1 1") << "the keys send what the terminal's entry says";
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
  EXPECT_EQ(run.paneState(kKeypadModes), "0 0") << "the keypad sends what the shell expects";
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
        EndCase{"SigintFromOutside", Program::game, "tmux-256color", kNamePrompt, "", SIGINT, "", "", 128 + SIGINT, ""},
        // The game dies of a deadly signal itself, once the terminal is
        // back: the shell says so (of any but SIGPIPE).
        EndCase{"CrashSignal", Program::game, "tmux-256color", kNamePrompt, "", SIGSEGV, "", "", 128 + SIGSEGV,
                "Segmentation fault"},
        EndCase{"Sigusr1", Program::game, "tmux-256color", kNamePrompt, "", SIGUSR1, "", "", 128 + SIGUSR1,
                "User defined signal 1"},
        EndCase{"Sigpipe", Program::game, "tmux-256color", kNamePrompt, "", SIGPIPE, "", "", 128 + SIGPIPE, ""},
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

// Keys typed while the notice shows are dropped: had QUIT and Enter been
// kept, the game would end as soon as it is shown.
TEST_F(Terminal, ATooSmallTerminalWaitsForAResizeAndResizingRecentres) {
  TmuxRun run(GOURD_FEUD, "tmux-256color", 70, 20);
  ASSERT_TRUE(eventually([&] { return run.screen().find("this one is 70 x 20") != std::string::npos; }))
      << run.screen();
  EXPECT_NE(run.screen().find("at least 80 x 24 (80 x 25 once its"), std::string::npos) << run.screen();
  EXPECT_NE(run.screen().find(kTooSmallWayOut), std::string::npos) << run.screen();
  run.sendKeys("QUIT Enter");
  run.resize(100, 30);
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.sendKeys("X");
  ASSERT_TRUE(eventually([&] { return run.screen().find(std::string(kNamePrompt) + " X ") != std::string::npos; }))
      << run.screen();
  run.sendKeys("BSpace");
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
  EXPECT_EQ(run.paneState(kKeypadModes), "0 0");
  run.resume();
  ASSERT_TRUE(eventually([&] { return run.paneState("#{alternate_on}") == "1"; }));
  EXPECT_TRUE(eventually([&] { return run.paneState(kKeypadModes) == "1 1"; }));
  ASSERT_TRUE(eventually([&] { return run.screen().find(std::string(kNamePrompt) + " ab") != std::string::npos; }))
      << run.screen();
  run.sendKeys("BSpace BSpace QUIT Enter");
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
}

// The default size of most terminals, and of a tmux pane in an 80 x 25
// one: the game plays on its first 24 rows, from the title through
// character creation to the battle screen.
TEST_F(Terminal, EightyByTwentyFourPlaysWhileTheBottomRowIsBlank) {
  TmuxRun run(GOURD_FEUD, "tmux-256color", 80, 24);
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  EXPECT_EQ(run.screen().find("████"), 0u) << "the screen's first row on the terminal's first:\n" << run.screen();
  run.sendKeys("Bob Enter");
  ASSERT_TRUE(eventually([&] { return run.screen().find("What colour") != std::string::npos; })) << run.screen();
  run.sendKeys("green Enter");
  ASSERT_TRUE(eventually([&] { return run.screen().find("Harry has") != std::string::npos; })) << run.screen();
  run.sendKeys("x");
  ASSERT_TRUE(eventually([&] { return run.screen().find("Press Any Key To Continue") != std::string::npos; }))
      << run.screen();
  EXPECT_EQ(run.screen().find("needs a terminal"), std::string::npos) << run.screen();
  run.signal(SIGTERM);
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 128 + SIGTERM);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
}

TEST_F(Terminal, OneColumnTooFewShowsTheNoticeAndCtrlCLeavesWithStatusOne) {
  TmuxRun run(GOURD_FEUD, "tmux-256color", 79, 25);
  ASSERT_TRUE(eventually([&] { return run.screen().find(kTooSmallWayOut) != std::string::npos; })) << run.screen();
  EXPECT_NE(run.screen().find("this one is 79 x 25"), std::string::npos) << run.screen();
  EXPECT_NE(run.screen().find("at least 80 x 24"), std::string::npos) << "80 x 24 plays now:\n" << run.screen();
  run.sendKeys("C-c");
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 1);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
  EXPECT_EQ(run.paneState("#{alternate_on} #{cursor_flag}"), "0 1");
  EXPECT_NE(run.errors().find("the terminal was 79 x 25, too small for the game (it needed at least 80 x 24)."),
            std::string::npos)
      << run.errors();
}

// The Linux console has no alternate screen: the game's picture is cleared
// away and the cursor waits, visible, at the top left.
TEST_F(Terminal, WithoutAnAlternateScreenTheWayOutClearsTheScreen) {
  if (!testkit::haveTerminalType("linux")) GTEST_SKIP() << "no terminfo entry for linux";
  TmuxRun run(GOURD_FEUD, "linux");
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.sendKeys("QUIT Enter");
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
  const std::string screen = run.screen();
  EXPECT_TRUE(std::all_of(screen.begin(), screen.end(), [](char c) { return c == '\n'; })) << screen;
  EXPECT_EQ(run.paneState("#{cursor_x} #{cursor_y} #{cursor_flag}"), "0 0 1");
  EXPECT_EQ(run.screenWithColours().find("\x1b["), std::string::npos) << "colours reset";
}

// A script that runs the game without exec waits for it: Ctrl+Z stops the
// whole job, script and all, and the shell gets the terminal back.
TEST_F(Terminal, CtrlZUnderAShellThatWaitsStopsTheWholeJob) {
  TmuxRun run(std::string("sh -c '") + GOURD_FEUD + "; exit $?'", "tmux-256color", 100, 30, testkit::Shell::jobControl);
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.sendKeys("C-z");
  ASSERT_TRUE(eventually([&] { return run.stopped(); })) << run.screen();
  EXPECT_EQ(run.paneState("#{alternate_on} #{cursor_flag}"), "0 1");
  run.resume();
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.sendKeys("QUIT Enter");
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
}

struct StoppedEndCase {
  const char* signal;  // as kill -s takes it
  int status;
};

void PrintTo(const StoppedEndCase& c, std::ostream* os) { *os << c.signal; }

class StoppedGame : public ::testing::TestWithParam<StoppedEndCase> {
 protected:
  void SetUp() override {
    if (!testkit::haveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
};

// `kill %1` continues the job it signals: the game ends at once, from the
// background, leaving the terminal to the shell as it is.
TEST_P(StoppedGame, EndsAtOnceWhenSignalled) {
  TmuxRun run(GOURD_FEUD, "tmux-256color", 100, 30, testkit::Shell::jobControl);
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  run.sendKeys("C-z");
  ASSERT_TRUE(eventually([&] { return run.stopped(); })) << run.screen();
  run.killJob(GetParam().signal);
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), GetParam().status);
  EXPECT_EQ(run.modesAfter(), run.modesBefore());
  EXPECT_EQ(run.paneState("#{alternate_on} #{cursor_flag}"), "0 1");
}

INSTANTIATE_TEST_SUITE_P(Signals, StoppedGame,
                         ::testing::Values(StoppedEndCase{"TERM", 128 + SIGTERM}, StoppedEndCase{"HUP", 128 + SIGHUP}),
                         [](const ::testing::TestParamInfo<StoppedEndCase>& info) { return info.param.signal; });

// Esc erases the line; Alt with a key, and a control string pasted from a
// terminal's output, leave it as it was. The line becomes QUIT only if
// each of them does just that.
TEST_F(Terminal, EscErasesTheLineAndAltKeysOrPastedControlStringsLeaveIt) {
  TmuxRun run(GOURD_FEUD, "tmux-256color");
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; })) << run.screen();
  const auto lineIs = [&](const std::string& text) {
    return eventually(
        [&] { return run.screen().find(std::string(kNamePrompt) + " " + text + " ") != std::string::npos; });
  };
  run.sendKeys("A B C");
  ASSERT_TRUE(lineIs("ABC")) << run.screen();
  run.sendKeys("Escape");
  ASSERT_TRUE(eventually([&] { return run.screen().find("ABC") == std::string::npos; })) << run.screen();
  run.sendKeys("Q U");
  ASSERT_TRUE(lineIs("QU")) << run.screen();
  run.sendKeys("M-x");
  run.sendKeys("I");
  ASSERT_TRUE(lineIs("QUI")) << run.screen();
  run.paste("\x1b]0;a title\x07\x1b]52;c;aGk=\x1b\\");
  run.sendKeys("T");
  ASSERT_TRUE(lineIs("QUIT")) << run.screen();
  run.sendKeys("Enter");
  ASSERT_TRUE(eventually([&] { return run.finished(); })) << run.screen();
  EXPECT_EQ(run.status(), 0);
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

INSTANTIATE_TEST_SUITE_P(Keys, Editing,
                         ::testing::Values(EditCase{"Left", "QUIX Left T"},
                                           EditCase{"HomeAndRight", "QUIX Home Right Right Right T"},
                                           EditCase{"End", "QUI Home End T"}, EditCase{"CtrlLeft", "XUIT C-Left Q"},
                                           EditCase{"CtrlRightAndBackspace", "QUIY Home C-Right BSpace T"},
                                           EditCase{"CtrlEnd", "QUITXYZ Left Left Left C-End"},
                                           EditCase{"Delete", "QUITX Left DC"},
                                           EditCase{"Insert", "QIT Left Left IC U"}, EditCase{"Tab", "Tab QUIT"}),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// A terminal whose Home and Left differ from every terminal the decoder
// knows: its entry says what they send. Without it the two keys would be
// refused and the line would be XQUITX.
TEST_F(Terminal, KeysFromTheTerminalsOwnEntryReachTheLineEditor) {
  const testkit::ScratchFolder folder("odd-terminal");
  const std::string source = folder.write(
      "odd.ti",
      "gourd-odd|a terminal whose keys are not xterm's,\n\tkhome=\\E[92~, kcub1=\\E[90~, use=tmux-256color,\n");
  ASSERT_EQ(std::system(("tic -x -o '" + folder.path() + "' '" + source + "' 2>/dev/null").c_str()), 0);
  TmuxRun run("env TERMINFO='" + folder.path() + "' " + GOURD_FEUD, "gourd-odd");
  ASSERT_TRUE(eventually([&] { return run.screen().find(kNamePrompt) != std::string::npos; }))
      << run.screen() << run.errors();
  run.sendKeys("X U I T");
  run.paste("\x1b[92~");
  run.sendKeys("Q End X");
  run.paste("\x1b[90~");
  run.sendKeys("DC Enter");
  ASSERT_TRUE(eventually([&] { return run.finished() || run.screen().find("What colour") != std::string::npos; }));
  ASSERT_TRUE(run.finished()) << "the line was not QUIT:\n" << run.screen();
  EXPECT_EQ(run.status(), 0);
}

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

INSTANTIATE_TEST_SUITE_P(Depths, Colours,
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

// The terminal scrolls what scrolled on the screen: in the end it shows
// what the console has, lines 279 to 301 on rows 1 to 23, each in its
// colour, on a terminal that erases in its own colours (tmux-256color) as
// on one that erases in the background's (xterm-256color). The lines all
// alike between the numbered ones are shown only if the writer knows
// where each row went.
TEST_F(Terminal, ScrolledLinesEndAsTheConsoleHasThem) {
  for (const char* term : {"tmux-256color", "xterm-256color"}) {
    TmuxRun run(kScrollProbe, term);
    ASSERT_TRUE(eventually([&] { return run.screen().find("Line 301 ") != std::string::npos; })) << run.screen();
    std::istringstream rows(run.screen());
    std::string row;
    for (int skip = 0; skip < 2; ++skip) std::getline(rows, row);  // the margin above the screen
    for (int line = 279; line <= 301; ++line) {
      ASSERT_TRUE(std::getline(rows, row));
      const std::string text =
          line % 2 == 0 ? "- - - - - - - -" : "Line " + std::to_string(line) + " of the scroll probe";
      EXPECT_EQ(row, std::string(10, ' ') + text) << term;
    }
    const std::string coloured = run.screenWithColours();
    EXPECT_NE(coloured.find("\x1b[38;5;34mLine 301 "), std::string::npos) << term << ": line 301 in green";
    run.sendKeys("x");
    ASSERT_TRUE(eventually([&] { return run.finished(); }));
    EXPECT_EQ(run.status(), 0);
  }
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

INSTANTIATE_TEST_SUITE_P(Terminals, Refusals,
                         ::testing::Values(RefusalCase{"NotUtf8", "tmux-256color", "C", "UTF-8 locale"},
                                           RefusalCase{"NoColours", "vt100", "C.UTF-8", "8 colours"},
                                           RefusalCase{"UnknownType", "no-such-terminal", "C.UTF-8", "unknown"},
                                           RefusalCase{"TermNotSet", "", "C.UTF-8", "TERM is not set"},
                                           RefusalCase{"LocaleNotInstalled", "tmux-256color", "xx_YY.UTF-8",
                                                       "the locale xx_YY.UTF-8 (from LC_ALL) is not installed"}),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd
