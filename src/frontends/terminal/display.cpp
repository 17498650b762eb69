// Drawing the screen model with curses.
#include "frontends/terminal/display.h"

#include <curses.h>
#include <sys/ioctl.h>

#include <string>

#include "core/cp437.h"

namespace gourd::terminal {

namespace {

constexpr int kMessageColour = 7;

int index(int row, int column) { return (row - 1) * Screen::kColumns + (column - 1); }

}  // namespace

Display::Display(ColourDepth depth, int outFd) : pairs_(depth), outFd_(outFd) { resized(); }

bool Display::tooSmall() const { return LINES < Screen::kRows || COLS < Screen::kColumns; }

void Display::resized() {
  winsize size{};
  if (ioctl(outFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resize_term(size.ws_row, size.ws_col);
  top_ = (LINES - Screen::kRows) / 2;
  left_ = (COLS - Screen::kColumns) / 2;
  invalidate();
}

void Display::invalidate() {
  valid_ = false;
  clearok(curscr, TRUE);
}

void Display::showTooSmall() {
  const std::string message = "gourd-feud needs a terminal of at least " + std::to_string(Screen::kColumns) + " x " +
                              std::to_string(Screen::kRows) + "; this one is " + std::to_string(COLS) + " x " +
                              std::to_string(LINES) + ".";
  pairs_.update(0, true);
  wbkgdset(stdscr, static_cast<chtype>(COLOR_PAIR(pairs_.pair(0))));
  erase();
  attrset(COLOR_PAIR(pairs_.pair(kMessageColour)));
  mvaddnstr(0, 0, message.c_str(), static_cast<int>(message.size()));
  leaveok(stdscr, TRUE);
  curs_set(0);
  wnoutrefresh(stdscr);
  doupdate();
  valid_ = false;
}

void Display::put(const Screen& screen, int row, int column) {
  const Cell& cell = screen.at(row, column);
  const wchar_t glyph[2] = {static_cast<wchar_t>(cell.code == 0 ? U' ' : kCp437Glyphs[cell.code]), L'\0'};
  cchar_t c;
  setcchar(&c, glyph, pairs_.bold(cell.colour) ? A_BOLD : A_NORMAL, pairs_.pair(cell.colour), nullptr);
  mvadd_wch(top_ + row - 1, left_ + column - 1, &c);
  shown_[static_cast<std::size_t>(index(row, column))] = cell;
}

void Display::present(const Screen& screen, bool blinkShown, bool cursorShown) {
  const bool blinkChanged = pairs_.update(screen.background(), blinkShown);
  if (!valid_) {
    // The margins are blanks of colour 0: only the background shows.
    wbkgdset(stdscr, static_cast<chtype>(COLOR_PAIR(pairs_.pair(0))));
    erase();
  }
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      const bool changed = !valid_ || cell != shown_[static_cast<std::size_t>(index(row, column))];
      // In 8 colours a blinking bright colour changes its bold too.
      if (changed || (blinkChanged && cell.colour >= ColourPairs::kBlinking)) put(screen, row, column);
    }
  }
  valid_ = true;
  leaveok(stdscr, cursorShown ? FALSE : TRUE);
  if (cursorShown) move(top_ + screen.cursorRow() - 1, left_ + screen.cursorColumn() - 1);
  curs_set(cursorShown ? 1 : 0);
  wnoutrefresh(stdscr);
  doupdate();
}

}  // namespace gourd::terminal
