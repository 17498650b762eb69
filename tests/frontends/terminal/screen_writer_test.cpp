// The screen writer's bytes, played into a model terminal: after every
// frame the terminal must show the screen exactly (glyphs, colours, the
// margins, the cursor), on terminals with and without background erase,
// scroll regions and late wrap, in every colour depth; and what does not
// need writing is not written.
#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>

#include "core/cp437.h"
#include "core/palette.h"
#include "frontends/terminal/screen_writer.h"
#include "frontends/terminal/terminal_codes.h"
#include "terminal_model.h"

namespace gourd::terminal {
namespace {

using testkit::TerminalModel;

ColourDepth depthOf(const TerminalCodes& codes) {
  if (codes.directColour()) return ColourDepth::direct;
  if (codes.colours() >= 256) return ColourDepth::xterm256;
  if (codes.colours() >= 16) return ColourDepth::ansi16;
  return ColourDepth::ansi8;
}

void printLine(Screen& screen, std::string_view text) {
  screen.print(text);
  screen.lineEnd();
}

Layout layoutFor(int lines, int columns) {
  const int rows = std::min(lines, Screen::kRows);
  return {lines, columns, (lines - rows) / 2, (columns - Screen::kColumns) / 2, rows};
}

// A writer on a terminal type, with the model terminal its bytes go to.
class Rig {
 public:
  Rig(const TerminalCodes& codes, int lines, int columns)
      : codes_(codes),
        depth_(depthOf(codes)),
        layout_(layoutFor(lines, columns)),
        writer_(codes_, depth_),
        model_(lines, columns, codes.erasesInBackground(), !codes.lastCellScrolls(), true) {
    writer_.forget(layout_);
  }

  // The frame's bytes, played into the model.
  std::string show(const Screen& screen, bool blinkShown = true, bool cursorShown = false) {
    std::string out;
    writer_.frame(screen, blinkShown, cursorShown, out);
    model_.feed(out);
    return out;
  }

  // Every cell of the terminal as the screen has it, the margins blank.
  void expectShows(const Screen& screen, bool blinkShown, bool cursorShown) const {
    const int background = terminalColour(backgroundRgb(screen.background()), depth_).number;
    for (int line = 0; line < layout_.lines; ++line) {
      for (int column = 0; column < layout_.columns; ++column) {
        const int row = line - layout_.top + 1;
        const int screenColumn = column - layout_.left + 1;
        const bool inScreen = row >= 1 && row <= layout_.rows && screenColumn >= 1 && screenColumn <= Screen::kColumns;
        const Cell cell = inScreen ? screen.at(row, screenColumn) : Cell{};
        if (line == layout_.lines - 1 && column == layout_.columns - 1 && lastCellLeft()) continue;
        const TerminalModel::Cell& shown = model_.at(line, column);
        const bool blank = looksBlank(cell) || (cell.colour >= 16 && !blinkShown);
        ASSERT_EQ(shown.background, background) << "line " << line << ", column " << column;
        if (blank) {
          ASSERT_EQ(shown.glyph, U' ') << "line " << line << ", column " << column;
          continue;
        }
        const TerminalColour fore = terminalColour(kTextColours[cell.colour % 16], depth_);
        ASSERT_EQ(shown.glyph, kCp437Glyphs[cell.code]) << "line " << line << ", column " << column;
        ASSERT_EQ(shown.foreground, fore.number) << "line " << line << ", column " << column;
        ASSERT_EQ(shown.bold, fore.bold) << "line " << line << ", column " << column;
      }
    }
    const bool cursorOnScreen = cursorShown && screen.cursorRow() <= layout_.rows;
    if (!codes_.hideCursor().empty()) {
      ASSERT_EQ(model_.cursorVisible(), cursorOnScreen);
    }
    if (cursorOnScreen) {
      ASSERT_EQ(model_.cursorLine(), layout_.top + screen.cursorRow() - 1);
      ASSERT_EQ(model_.cursorColumn(), layout_.left + screen.cursorColumn() - 1);
    }
  }

  // The terminal's last cell is left as it was where writing it would
  // scroll the terminal and wrapping cannot be turned off.
  bool lastCellLeft() const { return codes_.lastCellScrolls() && codes_.wrapOff().empty(); }
  const TerminalModel& model() const { return model_; }
  const TerminalCodes& codes() const { return codes_; }
  ColourDepth depth() const { return depth_; }

 private:
  TerminalCodes codes_;
  ColourDepth depth_;
  Layout layout_;
  ScreenWriter writer_;
  TerminalModel model_;
};

struct TerminalCase {
  const char* term;
  int lines;
  int columns;
};

void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.term << " " << c.columns << "x" << c.lines; }

class WriterOn : public ::testing::TestWithParam<TerminalCase> {
 protected:
  void SetUp() override {
    codes_ = TerminalCodes::load(GetParam().term);
    if (!codes_) GTEST_SKIP() << "no terminfo entry for " << GetParam().term;
  }
  Rig rig() const { return Rig(*codes_, GetParam().lines, GetParam().columns); }

  std::optional<TerminalCodes> codes_;
};

// Glyphs the game uses, blanks of every kind among them.
constexpr std::string_view kCodes = "AZaz09 \xDB\xDC\xDF\xB0\xB1\xB2\xFF\x01\x7F\x80\xE9";

// Random frames of everything the game does to the screen: text anywhere
// in any colour (colour 0 and the blinking ones too), lines that scroll,
// clearing, a new background, the blink phase, the cursor.
TEST_P(WriterOn, EveryFrameShowsTheScreenExactly) {
  Rig r = rig();
  std::mt19937 random(GetParam().lines * 1000 + GetParam().columns);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
  Screen screen;
  screen.reset();
  bool blinkShown = true;
  for (int frame = 0; frame < 150; ++frame) {
    for (int step = pick(1, 6); step > 0; --step) {
      switch (pick(0, 9)) {
        case 0:
          if (pick(0, 5) == 0) screen.clear();
          break;
        case 1:
          if (pick(0, 3) == 0) screen.setBackground(pick(0, 63));
          break;
        case 2:
        case 3:
          screen.moveTo(Screen::kScrollBottom, pick(1, Screen::kColumns));
          for (int lines = pick(1, 5); lines > 0; --lines) screen.lineEnd();
          [[fallthrough]];
        default: {
          screen.moveTo(pick(1, Screen::kRows), pick(1, Screen::kColumns));
          screen.setForeground(pick(0, 31));
          std::string text;
          for (int n = pick(1, 40); n > 0; --n) text += kCodes[static_cast<std::size_t>(pick(0, kCodes.size() - 1))];
          if (screen.cursorRow() == Screen::kRows) text.resize(std::min<std::size_t>(text.size(), 10));
          screen.print(text);
        }
      }
    }
    if (pick(0, 3) == 0) blinkShown = !blinkShown;
    const bool cursorShown = pick(0, 1) == 0;
    ASSERT_NO_THROW(r.show(screen, blinkShown, cursorShown)) << "frame " << frame;
    ASSERT_NO_FATAL_FAILURE(r.expectShows(screen, blinkShown, cursorShown)) << "frame " << frame;
  }
}

// Rows that scrolled are moved by the terminal: only the new rows are
// written (with the margins beside them, where the terminal fills a new
// line with its own default colours).
TEST_P(WriterOn, ScrolledRowsAreMovedNotWrittenAgain) {
  if (!codes_->canScroll()) GTEST_SKIP() << GetParam().term << " has no scroll region";
  Rig r = rig();
  Screen screen;
  screen.reset();
  for (int row = 1; row < Screen::kScrollBottom; ++row) {
    screen.setForeground(1 + row % 15);
    printLine(screen, "a row of text that fills some of the screen, number " + std::to_string(row));
  }
  r.show(screen);
  const long written = r.model().cellsWritten();
  constexpr int kScrolled = 3;
  for (int i = 0; i < kScrolled; ++i) {
    screen.lineEnd();
    screen.print("new");
  }
  r.show(screen);
  EXPECT_EQ(r.model().linesScrolled(), kScrolled);
  const int perLine = codes_->erasesInBackground() ? 3 : GetParam().columns;
  EXPECT_LE(r.model().cellsWritten() - written, kScrolled * perLine);
  r.expectShows(screen, true, false);
}

TEST_P(WriterOn, TheFirstFrameWritesEachCellOnceAndAnUnchangedOneNothing) {
  Rig r = rig();
  Screen screen;
  screen.reset();
  screen.setForeground(13);
  printLine(screen, "\xDB\xDB\xDB title \xDB\xDB\xDB");
  printLine(screen, "and a second row");
  r.show(screen);
  // Where the terminal clears in the background colour, blanks need no
  // writing (but for a few written again in passing); elsewhere every cell
  // does.
  EXPECT_EQ(r.model().mostWritesOfACell(), 1);
  if (codes_->erasesInBackground()) {
    EXPECT_LT(r.model().cellsWritten(), 40);
  } else {
    EXPECT_EQ(r.model().cellsWritten(), long{GetParam().lines} * GetParam().columns - (r.lastCellLeft() ? 1 : 0));
  }
  EXPECT_EQ(r.show(screen), "");
  r.expectShows(screen, true, false);
}

INSTANTIATE_TEST_SUITE_P(Terminals, WriterOn,
                         ::testing::Values(TerminalCase{"xterm-256color", 30, 100},
                                           TerminalCase{"xterm-256color", 25, 80},
                                           TerminalCase{"tmux-256color", 30, 100},
                                           TerminalCase{"tmux-256color", 24, 80}, TerminalCase{"screen", 25, 80},
                                           TerminalCase{"xterm", 27, 90}, TerminalCase{"linux", 25, 80},
                                           TerminalCase{"xterm-direct", 30, 100}, TerminalCase{"ansi", 25, 80}),
                         [](const ::testing::TestParamInfo<TerminalCase>& info) {
                           std::string name = std::string(info.param.term) + "_" + std::to_string(info.param.columns) +
                                              "x" + std::to_string(info.param.lines);
                           std::erase(name, '-');
                           return name;
                         });

// A blank shows only the background: blanks in another colour cost no
// colour code, and neither do the unchanged cells written again in passing.
TEST(ScreenWriter, BlanksTakeNoForegroundColour) {
  const std::optional<TerminalCodes> codes = TerminalCodes::load("xterm-256color");
  if (!codes) GTEST_SKIP() << "no terminfo entry for xterm-256color";
  Rig r(*codes, 30, 100);
  Screen screen;
  screen.reset();
  r.show(screen);
  screen.setForeground(14);
  screen.print("A");
  screen.setForeground(9);
  screen.print("   ");
  screen.setForeground(14);
  screen.print("B");
  const std::string bytes = r.show(screen);
  const auto codeOf = [&](int text) {
    return codes->foreground(terminalColour(kTextColours[static_cast<std::size_t>(text)], r.depth()).number);
  };
  EXPECT_EQ(bytes.find(codeOf(9)), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find(codeOf(14)), bytes.rfind(codeOf(14))) << bytes;
  r.expectShows(screen, true, false);
}

// Between two changed cells the cursor may pass over the unchanged ones by
// writing them again, but only those the colour in force draws as they are.
TEST(ScreenWriter, CellsWrittenAgainInPassingKeepTheirColour) {
  const std::optional<TerminalCodes> codes = TerminalCodes::load("xterm-256color");
  if (!codes) GTEST_SKIP() << "no terminfo entry for xterm-256color";
  Rig r(*codes, 30, 100);
  Screen screen;
  screen.reset();
  screen.setForeground(10);
  screen.print("ABCDEF  GH");
  r.show(screen);
  screen.setForeground(12);
  screen.moveTo(1, 1);
  screen.print("a");
  screen.moveTo(1, 5);
  screen.print("e");
  screen.moveTo(1, 8);
  screen.print("x");
  r.show(screen);
  r.expectShows(screen, true, false);
}

}  // namespace
}  // namespace gourd::terminal
