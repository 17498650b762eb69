// Holding the terminal: the checks before it is touched, raw mode with the
// alternate screen where the terminal has one, and the way back to exactly
// the modes it had, with the game's picture gone.
#pragma once

#include <termios.h>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

#include "frontends/terminal/colour_match.h"
#include "frontends/terminal/signals.h"
#include "frontends/terminal/terminal_codes.h"

namespace gourd::terminal {

// The terminal cannot be used, or the game could not be set up on it; the
// terminal is as it was. The message is one sentence for the player.
struct TerminalUnusable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TerminalSession {
 public:
  // Throws TerminalUnusable when `in` or `out` is no terminal, the
  // program's locale is not UTF-8 (or the one the environment names is not
  // installed),
  // TERM is not set or names a terminal type this system does not know or
  // that cannot place the cursor or show colours, or a system call of the
  // set-up fails.
  TerminalSession(std::FILE* in, std::FILE* out);
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  const TerminalCodes& codes() const { return codes_; }
  ColourDepth depth() const { return depth_; }
  int inFd() const { return inFd_; }
  int outFd() const { return outFd_; }
  SignalGuard& signals() { return *signals_; }

  // Whether the game's process group has the terminal: only then can its
  // modes be set or the screen be written without the system stopping it.
  bool inForeground() const;
  // The terminal has this many lines now (for the way back).
  void resized(int lines);
  // The shell's terminal back for a while (suspend), and the game's again
  // (in the foreground only).
  void leave();
  void reenter();
  // The terminal as it was, for good, where that can be done without
  // blocking (not from the background); also done on destruction. What
  // could not be put back, as one sentence; empty when all was.
  std::string restore();

 private:
  void enter();
  std::string restoreBytes() const;
  void keepStandardErrorAside();
  std::string putStandardErrorBack();

  int inFd_;
  int outFd_;
  TerminalCodes codes_;
  ColourDepth depth_ = ColourDepth::ansi8;
  termios saved_{};
  int lines_ = 0;
  std::unique_ptr<SignalGuard> signals_;
  int savedStderr_ = -1;  // standard error while it is kept off the screen
  bool held_ = false;     // the terminal is in the game's modes
  bool restored_ = false;
};

}  // namespace gourd::terminal
