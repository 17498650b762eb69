// Signals while the game holds the terminal. A request to end, to suspend,
// a resize or a continue only sets a flag and wakes the game's wait; the
// game acts on it at its next step. A crash (or a second request to end
// before the first was acted on) restores the terminal from the handler
// itself and leaves at once.
#pragma once

#include <string>
#include <termios.h>

namespace gourd::terminal {

class SignalGuard {
 public:
  // `restoreBytes` put the terminal back (main screen, cursor, attributes);
  // `saved` are the modes to set again on `ttyFd`.
  SignalGuard(std::string restoreBytes, int ttyFd, int outFd, const termios& saved);
  // The dispositions from before are back.
  ~SignalGuard();
  SignalGuard(const SignalGuard&) = delete;
  SignalGuard& operator=(const SignalGuard&) = delete;

  // Readable while a signal is waiting to be acted on.
  int wakeFd() const;
  // The signal that asked the program to end, or 0; it stays set.
  int endSignal() const;
  bool takeSuspend();
  bool takeResize();
  bool takeContinue();
  // Empties the wake-up pipe once the flags have been read.
  void drain();

  // Ctrl+Z was typed (it arrives as a key in raw mode): stop as SIGTSTP would.
  static void stopProcess();
};

}  // namespace gourd::terminal
