// The 80 x 25 screen on the terminal: centred, the margins in the
// background colour, only changed cells handed to curses, and a short
// message instead while the terminal is too small.
#pragma once

#include <array>

#include "core/screen.h"
#include "frontends/terminal/colour_pairs.h"

namespace gourd::terminal {

class Display {
 public:
  Display(ColourDepth depth, int outFd);

  // Shows `screen` with the blinking colours in the given phase and the
  // cursor where the screen has it, if `cursorShown`.
  void present(const Screen& screen, bool blinkShown, bool cursorShown);
  // Reads the terminal's new size; the next present repaints everything.
  void resized();
  // Something else drew on the terminal: the next present repaints it all.
  void invalidate();
  // The terminal shows something else than the last screen presented.
  bool stale() const { return !valid_; }
  bool tooSmall() const;
  // The size needed and the size there is, and nothing else.
  void showTooSmall();

 private:
  void put(const Screen& screen, int row, int column);

  ColourPairs pairs_;
  std::array<Cell, Screen::kRows * Screen::kColumns> shown_{};
  bool valid_ = false;
  int top_ = 0;
  int left_ = 0;
  int outFd_;
};

}  // namespace gourd::terminal
