// The screen or the size notice, written to the terminal in one go.
#include "frontends/terminal/display.h"

#include <sys/ioctl.h>

#include <algorithm>

#include "core/printable.h"
#include "frontends/terminal/size_notice.h"
#include "frontends/terminal/terminal_output.h"

namespace gourd::terminal {

namespace {

bool bottomRowBlank(const Screen& screen) {
  for (int column = 1; column <= Screen::kColumns; ++column)
    if (!looksBlank(screen.at(Screen::kRows, column))) return false;
  return true;
}

}  // namespace

Display::Display(const TerminalCodes& codes, ColourDepth depth, int outFd)
    : codes_(codes), writer_(codes, depth), outFd_(outFd) {
  resized();
}

// A terminal that does not tell its size (a serial line, say) has the one
// its terminfo entry gives.
void Display::resized() {
  winsize size{};
  const bool told = ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0;
  lines_ = told ? size.ws_row : codes_.entryLines();
  columns_ = told ? size.ws_col : codes_.entryColumns();
  invalidate();
}

void Display::invalidate() {
  valid_ = false;
  noticeShown_ = false;
}

// Blinking text in its dark phase still counts as shown: the notice does
// not come and go with it.
bool Display::present(const Screen& screen, bool blinkShown, bool cursorShown) {
  const bool blank = bottomRowBlank(screen);
  if (!screenFits(columns_, lines_, blank)) {
    if (!noticeShown_ || noticeForBlankRow_ != blank) showNotice(blank);
    return false;
  }
  out_.clear();
  if (!valid_) {
    const int rows = std::min(lines_, Screen::kRows);
    writer_.forget({lines_, columns_, (lines_ - rows) / 2, (columns_ - Screen::kColumns) / 2, rows});
    valid_ = true;
  }
  writer_.frame(screen, blinkShown, cursorShown, out_);
  writeAll(outFd_, out_);
  return true;
}

// In the terminal's own colours, centred, with the cursor hidden.
void Display::showNotice(bool blankBottomRow) {
  const std::vector<std::string> lines = sizeNotice(columns_, lines_, blankBottomRow);
  const int shown = std::min(static_cast<int>(lines.size()), lines_);
  const int top = (lines_ - shown) / 2;
  out_ = codes_.reset() + codes_.clear() + codes_.hideCursor();
  for (int i = 0; i < shown; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    out_ += codes_.moveTo(top + i, (columns_ - static_cast<int>(line.size())) / 2);
    out_ += line;
  }
  writeAll(outFd_, out_);
  valid_ = false;
  noticeShown_ = true;
  noticeForBlankRow_ = blankBottomRow;
}

void Display::beep() { writeAll(outFd_, codes_.bell()); }

void Display::caption(std::string_view text) {
  if (codes_.toStatusLine().empty()) return;
  writeAll(outFd_, codes_.toStatusLine() + printable(text) + codes_.fromStatusLine());
}

}  // namespace gourd::terminal
