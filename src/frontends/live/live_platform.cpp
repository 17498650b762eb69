// Waits, key reads and drawing, paced by the display's speed and by the
// audio clock.
#include "frontends/live/live_platform.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "frontends/live/system_failure.h"

namespace gourd::live {

namespace {

// While the screen cannot be shown, the platform looks again this often.
constexpr double kNotShownPoll = 0.1;
constexpr double kIdleWake = 1.0;
constexpr int kBlinking = 16;  // colours from here on blink

bool blinks(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (screen.at(row, column).colour >= kBlinking) return true;
  return false;
}

}  // namespace

double timeOfDayNow() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0) throw SystemFailure("the time of day could not be read", "clock_gettime");
  std::tm local{};
  if (localtime_r(&now.tv_sec, &local) == nullptr)
    throw SystemFailure("the time of day could not be read", "localtime_r");
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
}

LivePlatform::LivePlatform(Backend& backend, AudioTimeline& audio, TimeSource& time)
    : LivePlatform(backend, audio, timeOfDayNow(), time) {}

LivePlatform::LivePlatform(Backend& backend, AudioTimeline& audio, double startTimeOfDay, TimeSource& time)
    : backend_(backend), audio_(audio), time_(time), start_(time_.now()), startTimeOfDay_(startTimeOfDay) {}

double LivePlatform::wallSeconds() const { return std::chrono::duration<double>(time_.now() - start_).count(); }

bool LivePlatform::blinkShown() const { return std::fmod(wallSeconds(), kBlinkSeconds) < kBlinkSeconds / 2; }

// With nothing blinking there is nothing to wake up for but keys and the
// front end's events, which wake the wait themselves.
double LivePlatform::untilBlinkChange(const Screen& screen) const {
  if (!blinks(screen)) return kIdleWake;
  const double phase = std::fmod(wallSeconds(), kBlinkSeconds / 2);
  return kBlinkSeconds / 2 - phase;
}

void LivePlatform::present(const Screen& screen) {
  while (!backend_.present(screen, blinkShown(), lineActive_)) service(kNotShownPoll);
  lastPresent_ = wallSeconds();
}

void LivePlatform::service(double seconds) { backend_.service(std::max(seconds, 0.0), keys_); }

void LivePlatform::waitUntil(double seconds, const Screen& screen) {
  lineActive_ = false;
  present(screen);
  for (double now = elapsed(); now < seconds; now = elapsed()) {
    const bool shown = blinkShown();
    service(std::min(seconds - now, untilBlinkChange(screen)));
    // A resize or a return from suspension repaints at once.
    if (shown != blinkShown() || backend_.stale()) present(screen);
  }
}

std::optional<Key> LivePlatform::keyBefore(double seconds, const Screen& screen, WaitKind kind) {
  lineActive_ = kind == WaitKind::line;
  present(screen);
  for (double now = elapsed(); now < seconds; now = elapsed()) {
    if (const auto key = keys_.next()) return key;
    const bool shown = blinkShown();
    service(std::min(seconds - now, untilBlinkChange(screen)));
    if (shown != blinkShown() || backend_.stale()) present(screen);
  }
  return keys_.next();
}

void LivePlatform::beginWait(const Screen& screen, WaitKind kind) {
  lineActive_ = kind == WaitKind::line;
  present(screen);
}

Key LivePlatform::nextKey(const Screen& screen, WaitKind kind) {
  lineActive_ = kind == WaitKind::line;
  keys_.setOverflow(KeyQueue::Overflow::wait);
  for (;;) {
    service(0);
    if (const auto key = keys_.next()) {
      keys_.setOverflow(KeyQueue::Overflow::drop);
      // Enter and Ctrl+C end the line: the cursor goes with it.
      if (key->kind == Key::Kind::enter || key->kind == Key::Kind::ctrlC) lineActive_ = false;
      return *key;
    }
    present(screen);
    service(untilBlinkChange(screen));
  }
}

void LivePlatform::drew(const Screen& screen, int cells) {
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

}  // namespace gourd::live
