// Signals while the game holds the terminal. A request to end, to suspend,
// a resize or a continue only sets a flag and wakes the game's wait; the
// game acts on it at its next step. Any other signal that would end the
// program (a crash, a timer, a broken pipe, a user or real-time signal),
// and a second request to end before the first was acted on, restores the
// terminal from the handler itself and ends the program at once, of that
// same signal (after the program's own handler from before, if it had
// one). A signal ignored when the game started stays ignored, but a crash
// is always caught. The handlers touch the terminal only while the
// game holds it and has it in the foreground, so that none blocks.
#pragma once

#include <termios.h>
#include <string>

namespace gourd::terminal {

class SignalGuard {
 public:
  // `restoreBytes` put the terminal back (scroll region, attributes,
  // cursor, main screen); `saved` are the modes to set again on `ttyFd`.
  SignalGuard(const std::string& restoreBytes, int ttyFd, int outFd, const termios& saved);
  // The dispositions from before are back.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // The bytes change with the terminal's size (the scroll region's).
  void setRestoreBytes(const std::string& restoreBytes);
  // Whether the terminal is in the game's modes now: only then do the
  // handlers restore it.
  void setHeld(bool held);

  // Readable while a signal is waiting to be acted on.
  int wakeFd() const;
  // The signal that asked the program to end, or 0; it stays set.
  int endSignal() const;
  bool takeSuspend();
  bool takeResize();
  bool takeContinue();
  // Empties the wake-up pipe once the flags have been read.
  void drain();

  // Ctrl+Z was typed (it arrives as a key in raw mode): stops the whole
  // process group, as SIGTSTP from the terminal would, so that a script
  // that started the game stops with it.
  static void stopProcessGroup();
  // Continued in the background: stops again as a program that touches
  // the terminal from there is stopped, or, where the system will not stop
  // it, waits a moment or until a signal comes.
  void waitForTerminal();
};

}  // namespace gourd::terminal
