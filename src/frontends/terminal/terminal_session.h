// Holding the terminal: the checks before it is touched, curses in raw mode
// on the alternate screen, and the way back to exactly the modes it had.
#pragma once

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <termios.h>

#include "frontends/terminal/colour_match.h"
#include "frontends/terminal/signals.h"

struct screen;

namespace gourd::terminal {

// The terminal cannot be used, or the game could not be set up on it; the
// terminal is as it was. The message is one sentence for the player.
struct TerminalUnusable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TerminalSession {
 public:
  // Throws TerminalUnusable when `in` or `out` is no terminal, the locale is
  // not UTF-8, the terminal type cannot place the cursor or show colours, or
  // a system call of the set-up fails.
  TerminalSession(std::FILE* in, std::FILE* out);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  ColourDepth depth() const { return depth_; }
  int inFd() const { return inFd_; }
  int outFd() const { return outFd_; }
  SignalGuard& signals() { return *signals_; }

  // The shell's terminal back for a while (suspend) and the game's again.
  void leave();
  void reenter();
  // The terminal as it was, for good; also done on destruction. What could
  // not be put back, as one sentence; empty when all was.
  std::string restore();

 private:
  void keepStandardErrorAside();
  std::string putStandardErrorBack();

  int inFd_;
  int outFd_;
  termios saved_{};
  screen* screen_ = nullptr;
  ColourDepth depth_ = ColourDepth::ansi8;
  std::unique_ptr<SignalGuard> signals_;
  int savedStderr_ = -1;  // standard error while it is kept off the screen
  bool restored_ = false;
};

}  // namespace gourd::terminal
