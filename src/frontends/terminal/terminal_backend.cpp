// Drawing, keys and signals on the terminal.
#include "frontends/terminal/terminal_backend.h"

#include <curses.h>

#include <algorithm>
#include <chrono>

#include "core/program_end.h"

namespace gourd::terminal {

namespace {

constexpr int kSignalStatusBase = 128;
constexpr int kHangUpSignal = 1;

std::chrono::steady_clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(std::max(seconds, 0.0)));
}

}  // namespace

TerminalBackend::TerminalBackend(TerminalSession& session, live::AudioTimeline& audio)
    : session_(session),
      audio_(audio),
      display_(session.depth(), session.outFd()),
      keyboard_(session.inFd(), session.signals().wakeFd()) {}

// While the terminal is too small, the size needed is shown instead.
bool TerminalBackend::present(const Screen& screen, bool blinkShown, bool cursorShown) {
  if (display_.tooSmall()) {
    display_.showTooSmall();
    return false;
  }
  display_.present(screen, blinkShown, cursorShown);
  return true;
}

void TerminalBackend::actOnSignals() {
  SignalGuard& signals = session_.signals();
  signals.drain();
  if (const int signal = signals.endSignal(); signal != 0) throw ProgramEnd{kSignalStatusBase + signal, {}};
  if (signals.takeSuspend()) suspend();
  if (signals.takeResize()) display_.resized();
  if (signals.takeContinue()) {
    audio_.continued();
    display_.invalidate();
  }
}

// The shell gets its terminal back as it was; the clock and the sound stand
// still until the game is brought back.
void TerminalBackend::suspend() {
  audio_.pause();
  session_.leave();
  SignalGuard::stopProcess();
  session_.reenter();
  session_.signals().takeContinue();
  display_.resized();
  audio_.resume();
}

void TerminalBackend::service(double seconds, live::KeyQueue& keys) {
  actOnSignals();
  const Keyboard::News news = keyboard_.pump(asDuration(seconds), keys);
  for (int i = 0; i < news.beeps; ++i) beep();
  if (news.hangUp) throw ProgramEnd{kSignalStatusBase + kHangUpSignal, {}};
  if (news.suspend) suspend();
  actOnSignals();
}

void TerminalBackend::beep() { ::beep(); }

}  // namespace gourd::terminal
