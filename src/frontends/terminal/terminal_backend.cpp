// Drawing, keys and signals on the terminal.
#include "frontends/terminal/terminal_backend.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "core/program_end.h"
#include "frontends/terminal/terminal_output.h"

namespace gourd::terminal {

namespace {

constexpr int kSignalStatusBase = 128;
constexpr int kExitTooSmall = 1;

std::chrono::steady_clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(std::max(seconds, 0.0)));
}

std::string tooSmall(const Display& display) {
  return "the terminal was " + std::to_string(display.columns()) + " x " + std::to_string(display.lines()) +
         ", too small for the game (it needed at least " + std::to_string(Screen::kColumns) + " x " +
         std::to_string(display.linesNeeded()) + ").";
}

}  // namespace

TerminalBackend::TerminalBackend(TerminalSession& session, live::AudioTimeline& audio)
    : session_(session),
      audio_(audio),
      display_(session.codes(), session.depth(), session.outFd()),
      keyboard_(session.inFd(), session.signals().wakeFd(), session.codes().keys()) {
  session_.resized(display_.lines());
}

bool TerminalBackend::present(const Screen& screen, bool blinkShown, bool cursorShown) {
  return display_.present(screen, blinkShown, cursorShown);
}

void TerminalBackend::endIfAsked() {
  if (const int signal = session_.signals().endSignal(); signal != 0) throw ProgramEnd{kSignalStatusBase + signal, {}};
}

void TerminalBackend::actOnSignals() {
  SignalGuard& signals = session_.signals();
  signals.drain();
  endIfAsked();
  if (signals.takeSuspend()) suspend();
  if (signals.takeResize()) resized();
  if (signals.takeContinue()) {
    audio_.continued();
    display_.invalidate();
  }
}

void TerminalBackend::resized() {
  display_.resized();
  session_.resized(display_.lines());
}

// The shell gets its terminal back as it was; the clock and the sound stand
// still until the game is brought back. Brought back to the background, the
// game waits for the terminal; asked to end meanwhile, it ends at once,
// without touching the terminal, which the shell has.
void TerminalBackend::suspend() {
  audio_.pause();
  session_.leave();
  SignalGuard::stopProcessGroup();
  for (endIfAsked(); !session_.inForeground(); endIfAsked()) session_.signals().waitForTerminal();
  session_.reenter();
  session_.signals().takeContinue();
  resized();
  audio_.resume();
}

// While the notice of the size shows, Ctrl+C leaves; the live platform
// drops every key typed meanwhile.
void TerminalBackend::service(double seconds, live::KeyQueue& keys) {
  actOnSignals();
  const Keyboard::News news = keyboard_.pump(asDuration(seconds), keys);
  for (int i = 0; i < news.beeps; ++i) beep();
  if (news.hangUp) throw ProgramEnd{hangUpStatus(), {}};
  if (news.ctrlC && display_.noticeShown()) throw ProgramEnd{kExitTooSmall, tooSmall(display_)};
  if (news.suspend) suspend();
  actOnSignals();
}

}  // namespace gourd::terminal
