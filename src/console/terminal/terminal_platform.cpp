// Waits, key reads and drawing on the terminal, paced by the display's
// speed and by the audio clock.
#include "console/terminal/terminal_platform.h"

#include <curses.h>

#include <algorithm>
#include <cmath>
#include <ctime>

#include "console/program_end.h"

namespace gourd {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSignalStatusBase = 128;
constexpr int kHangUpSignal = 1;
// While the terminal is too small the game looks for a resize this often.
constexpr double kTooSmallPoll = 0.1;
constexpr double kIdleWake = 1.0;

bool blinks(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (screen.at(row, column).colour >= ColourPairs::kBlinking) return true;
  return false;
}

double timeOfDayNow() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

Clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(seconds, 0.0)));
}

}  // namespace

TerminalPlatform::TerminalPlatform(TerminalSession& session, AudioTimeline& audio)
    : session_(session),
      audio_(audio),
      display_(session.depth(), session.outFd()),
      keyboard_(session.inFd(), session.signals().wakeFd()),
      start_(Clock::now()),
      startTimeOfDay_(timeOfDayNow()) {}

double TerminalPlatform::wallSeconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

bool TerminalPlatform::blinkShown() const { return std::fmod(wallSeconds(), kBlinkSeconds) < kBlinkSeconds / 2; }

// With nothing blinking there is nothing to wake up for but keys and
// signals, which wake the wait themselves.
double TerminalPlatform::untilBlinkChange(const Screen& screen) const {
  if (!blinks(screen)) return kIdleWake;
  const double phase = std::fmod(wallSeconds(), kBlinkSeconds / 2);
  return kBlinkSeconds / 2 - phase;
}

void TerminalPlatform::present(const Screen& screen) {
  while (display_.tooSmall()) {
    display_.showTooSmall();
    service(kTooSmallPoll);
  }
  display_.present(screen, blinkShown(), lineActive_);
  lastPresent_ = wallSeconds();
}

void TerminalPlatform::actOnSignals() {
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
void TerminalPlatform::suspend() {
  audio_.pause();
  session_.leave();
  SignalGuard::stopProcess();
  session_.reenter();
  session_.signals().takeContinue();
  display_.resized();
  audio_.resume();
}

void TerminalPlatform::service(double seconds, Keyboard::Overflow overflow) {
  actOnSignals();
  const Keyboard::News news = keyboard_.pump(asDuration(seconds), overflow);
  for (int i = 0; i < news.beeps; ++i) beep();
  if (news.hangUp) throw ProgramEnd{kSignalStatusBase + kHangUpSignal, {}};
  if (news.suspend) suspend();
  actOnSignals();
}

void TerminalPlatform::waitUntil(double seconds, const Screen& screen) {
  lineActive_ = false;
  present(screen);
  for (double now = elapsed(); now < seconds; now = elapsed()) {
    const bool shown = blinkShown();
    service(std::min(seconds - now, untilBlinkChange(screen)));
    // A resize or a return from suspension repaints at once.
    if (shown != blinkShown() || display_.stale()) present(screen);
  }
}

void TerminalPlatform::beginWait(const Screen& screen, WaitKind kind) {
  lineActive_ = kind == WaitKind::line;
  present(screen);
}

Key TerminalPlatform::nextKey(const Screen& screen, WaitKind kind) {
  lineActive_ = kind == WaitKind::line;
  for (;;) {
    actOnSignals();
    if (const auto key = keyboard_.next()) {
      // Enter and Ctrl+C end the line: the cursor goes with it.
      if (key->kind == Key::Kind::enter || key->kind == Key::Kind::ctrlC) lineActive_ = false;
      return *key;
    }
    present(screen);
    service(untilBlinkChange(screen), Keyboard::Overflow::wait);
  }
}

void TerminalPlatform::drew(const Screen& screen, int cells) {
  const double now = wallSeconds();
  const double until = pacer_.printed(cells, now);
  if (now - lastPresent_ >= kFrameSeconds) {
    present(screen);
    service(0);
  }
  for (double t = wallSeconds(); t < until; t = wallSeconds()) {
    service(std::min(until - t, lastPresent_ + kFrameSeconds - t));
    if (wallSeconds() - lastPresent_ >= kFrameSeconds) present(screen);
  }
}

void TerminalPlatform::beep() { ::beep(); }

}  // namespace gourd
