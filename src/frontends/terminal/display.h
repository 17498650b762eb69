// The 80 x 25 screen on the terminal: centred, the margins in the
// background colour, each frame as the screen writer's bytes; on a terminal
// of 24 rows the first 24 rows while the bottom one is blank; and while
// the screen does not fit, a notice of the size needed instead.
#pragma once

#include <string>
#include <string_view>

#include "core/screen.h"
#include "frontends/terminal/screen_writer.h"
#include "frontends/terminal/size_notice.h"
#include "frontends/terminal/terminal_codes.h"

namespace gourd::terminal {

class Display {
 public:
  Display(const TerminalCodes& codes, ColourDepth depth, int outFd);

  // Shows `screen` with the blinking colours in the given phase and the
  // cursor where the screen has it, if `cursorShown`. False, with the
  // notice shown, when the terminal cannot show it.
  bool present(const Screen& screen, bool blinkShown, bool cursorShown);
  // Reads the terminal's new size; the next present repaints everything.
  void resized();
  // Something else drew on the terminal: the next present repaints it all.
  void invalidate();
  // The terminal shows something else than the last screen presented.
  bool stale() const { return !valid_; }
  bool noticeShown() const { return noticeShown_; }
  // The rows the notice shown says would do: 24 while the bottom row is blank.
  int linesNeeded() const { return terminal::linesNeeded(noticeForBlankRow_); }
  int lines() const { return lines_; }
  int columns() const { return columns_; }
  void beep();
  // Shows `text` (made printable) in the terminal's status line, if it has one.
  void caption(std::string_view text);

 private:
  void showNotice(bool blankBottomRow);

  const TerminalCodes& codes_;
  ScreenWriter writer_;
  int outFd_;
  int lines_ = 0;
  int columns_ = 0;
  bool valid_ = false;
  bool noticeShown_ = false;
  bool noticeForBlankRow_ = false;  // the notice shown names 24 rows
  std::string out_;
};

}  // namespace gourd::terminal
