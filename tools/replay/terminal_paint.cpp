// Painting screens with cursor moves, SGR colours and UTF-8 glyphs.
#include "tools/replay/terminal_paint.h"

#include "core/cp437.h"
#include "picture/raster.h"

namespace gourd::replay {

namespace {

void number(std::string& out, int value) { out += std::to_string(value); }

// The tail of an SGR colour, to follow "38" (text) or "48" (background): 255, 128, 0 becomes
// ";2;255;128;0".
void rgb(std::string& out, Rgb c) {
  out += ";2;";
  number(out, c.r);
  out += ';';
  number(out, c.g);
  out += ';';
  number(out, c.b);
}

}  // namespace

// Rows and columns count from 1, so a remembered 0 matches no cell and forces a move. Neighbouring
// cells in a row need none: writing column 5 leaves `column_` at 6.
void TerminalPainter::moveTo(std::string& out, int row, int column) {
  if (row == row_ && column == column_) return;
  out += "\x1b[";
  number(out, row);
  out += ';';
  number(out, column);
  out += 'H';
  row_ = row;
  column_ = column;
}

// Sends only what differs from the colours in force, both in one sequence if need be. The
// optionals start empty, so the first call sets both.
void TerminalPainter::colours(std::string& out, Rgb foreground, Rgb background) {
  const bool newForeground = foreground_ != foreground;
  const bool newBackground = backgroundRgb_ != background;
  if (!newForeground && !newBackground) return;
  out += "\x1b[";
  if (newForeground) {
    out += "38";
    rgb(out, foreground);
  }
  if (newBackground) {
    if (newForeground) out += ';';
    out += "48";
    rgb(out, background);
  }
  out += 'm';
  foreground_ = foreground;
  backgroundRgb_ = background;
}

std::string TerminalPainter::paint(const Screen& screen, bool blinkShown, bool cursorShown) {
  std::string out;
  if (!painted_) out += "\x1b[0m";
  // Shown holds no background, so a cell can compare equal although the palette behind it changed;
  // a new background therefore repaints every cell.
  const bool repaint = !painted_ || screen.background() != background_;
  const Rgb background = backgroundRgb(screen.background());
  background_ = screen.background();
  painted_ = true;
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      const Shown now{cell.code, picture::glyphColour(cell.colour, blinkShown).value_or(background)};
      Shown& before = shown_[static_cast<std::size_t>((row - 1) * Screen::kColumns + column - 1)];
      if (!repaint && before == now) continue;
      before = now;
      // Hidden once, before the first changed cell, so the cursor isn't seen running along. An
      // unset `cursorShown_` also differs from false, so the first paint hides it whatever the
      // terminal had.
      if (cursorShown_ != false) {
        out += "\x1b[?25l";
        cursorShown_ = false;
      }
      moveTo(out, row, column);
      colours(out, now.colour, background);
      appendUtf8(out, now.code);
      // After the last column the terminal's cursor waits to wrap: place it anew.
      column_ = column == Screen::kColumns ? 0 : column + 1;
    }
  }
  if (cursorShown) {
    // Needed even when no cell changed, as the cursor alone may have moved.
    moveTo(out, screen.cursorRow(), screen.cursorColumn());
    if (cursorShown_ != true) out += "\x1b[?25h";
  } else if (cursorShown_ != false) {
    out += "\x1b[?25l";
  }
  cursorShown_ = cursorShown;
  return out;
}

}  // namespace gourd::replay
