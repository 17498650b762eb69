// Waits, key reads and drawing, paced by the display's speed and by the
// audio clock, with every picture shown in step with its sound.
#include "frontends/live/live_platform.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "core/palette.h"
#include "frontends/live/system_failure.h"

namespace gourd::live {

namespace {

// While the screen cannot be shown, the platform looks again this often.
constexpr double kNotShownPoll = 0.1;
constexpr double kIdleWake = 1.0;
// The wall clock that waits are measured on and the audio clock run at
// slightly different paces (the disk driver's by about 5 %): a wait for a
// picture longer than this ends a tenth early, and the rest is waited again.
constexpr double kCloseWait = 0.002;
constexpr double kEarlyShare = 0.1;
constexpr double kLongAgo = -std::numeric_limits<double>::infinity();
constexpr double kNever = std::numeric_limits<double>::infinity();

// Whether two screens look alike, the cursor aside.
bool sameCells(const Screen& a, const Screen& b) {
  if (a.background() != b.background()) return false;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (a.at(row, column) != b.at(row, column)) return false;
  return true;
}

// Nothing on it but the background: a clear.
bool blank(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (const std::uint8_t code = screen.at(row, column).code; code != ' ' && code != 0) return false;
  return true;
}

}  // namespace

double timeOfDayNow() {
  timespec now{};
  if (clock_gettime(CLOCK_REALTIME, &now) != 0)
    throw SystemFailure("the time of day could not be read", "clock_gettime");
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

double LivePlatform::heard() { return audio_.elapsed() - audio_.outputDelay(); }

bool LivePlatform::blinkShown() const { return blinkShownAt(wallSeconds()); }

// With nothing blinking there is nothing to wake up for but keys and the
// front end's events, which wake the wait themselves.
double LivePlatform::untilBlinkChange() const {
  if (!shown_.blinking()) return kIdleWake;
  return kBlinkPhaseSeconds - std::fmod(wallSeconds(), kBlinkPhaseSeconds);
}

// In silence there is no tone for the screen to meet: it is due at once.
void LivePlatform::changed(const Screen& screen) {
  live_ = &screen;
  if (!liveChanged_) {
    liveChanged_ = true;
    liveChangedAt_ = audio_.elapsed();
  }
  liveDue_ = pictures_.empty() && heard() >= soundEnd_ ? kLongAgo : std::max(liveChangedAt_, holdUntil_);
}

void LivePlatform::releaseForKeys(const Screen& screen) {
  holdUntil_ = pictures_.empty() ? kLongAgo : pictures_.back().due;
  changed(screen);
}

// A redrawing that changed nothing is no new picture: the one before lasts.
void LivePlatform::queueTone(double start, double seconds, double hz) {
  audio_.queueTone(start, seconds, hz);
  if (liveChanged_) {
    if (!sameCells(*live_, pictures_.empty() ? shown_ : pictures_.back().screen)) pictures_.push_back({start, *live_});
    liveChanged_ = false;
  }
  soundEnd_ = start + seconds;
  holdUntil_ = soundEnd_;
}

// What was kept for the sound cut off is passed over: the screen now is newer.
void LivePlatform::stopSound() {
  audio_.stopSound();
  pictures_.clear();
  soundEnd_ = kLongAgo;
  holdUntil_ = kLongAgo;
  if (live_ != nullptr) changed(*live_);
}

// Of the pictures whose time has come, only the newest can still be shown:
// the time of the others is over. It lasts until the next picture, or the
// console's screen, is due; with neither, until something is drawn.
bool LivePlatform::showDue(Pace pace) {
  const double now = heard();
  bool shown = false;
  std::size_t come = 0;
  while (come < pictures_.size() && pictures_[come].due <= now) ++come;
  if (come > 0) {
    const Picture& newest = pictures_[come - 1];
    const double next = come < pictures_.size() ? pictures_[come].due : liveChanged_ ? liveDue_ : kNever;
    if (next - newest.due >= kFrameSeconds || newest.due >= nextFrameHeard_) {
      present(newest.screen);
      shown = true;
    }
    pictures_.erase(pictures_.begin(), pictures_.begin() + static_cast<std::ptrdiff_t>(come));
  }
  if (!pictures_.empty() || !liveChanged_ || liveDue_ > now) return shown;
  if (pace == Pace::frames && wallSeconds() < nextFrame_) return shown;
  liveChanged_ = false;
  present(*live_);
  return true;
}

double LivePlatform::untilDue(Pace pace) {
  if (!pictures_.empty()) {
    const double wait = pictures_.front().due - heard();
    return wait > kCloseWait ? wait * (1 - kEarlyShare) : wait;
  }
  if (!liveChanged_) return kIdleWake;
  const double due = liveDue_ - heard();
  if (pace == Pace::atOnce) return due;
  return std::max(due, nextFrame_ - wallSeconds());
}

// Keys typed while the screen cannot be shown are dropped, not kept for
// when it can. The sound's device is opened once the first picture is on
// the display, which its opening would slow.
void LivePlatform::present(const Screen& screen) {
  shown_ = screen;
  if (!backend_.present(shown_, blinkShown(), lineActive_)) {
    keys_.setDropping(true);
    do service(kNotShownPoll);
    while (!backend_.present(shown_, blinkShown(), lineActive_));
    keys_.setDropping(false);
  }
  // A clear costs the display next to nothing: what is drawn on it next
  // need not wait a frame (the first screen of all, for one).
  const bool cleared = blank(shown_);
  if (!cleared) audio_.startOpening();
  const double frame = cleared ? 0 : kFrameSeconds;
  nextFrame_ = wallSeconds() + frame;
  nextFrameHeard_ = heard() + frame;
  presented_ = true;
}

void LivePlatform::service(double seconds) { backend_.service(std::max(seconds, 0.0), keys_); }

// A resize or a return from suspension repaints at once, and so does a
// change of the blink phase where something blinks. The clock is looked at
// when the sound device may rest, so that it does.
void LivePlatform::serviceThenRepaint(double seconds) {
  const bool shown = blinkShown();
  service(std::min({seconds, untilBlinkChange(), audio_.untilRest()}));
  if (presented_ && ((shown != blinkShown() && shown_.blinking()) || backend_.stale())) present(shown_);
}

void LivePlatform::waitUntil(double seconds, const Screen& screen) {
  lineActive_ = false;
  live_ = &screen;
  showDue(Pace::frames);
  for (double now = elapsed(); now < seconds; now = elapsed()) {
    serviceThenRepaint(std::min(seconds - now, untilDue(Pace::frames)));
    showDue(Pace::frames);
  }
}

// A playback's wait: shown as a key wait, it ends early with a key.
std::optional<Key> LivePlatform::keyBefore(double seconds, const Screen& screen, WaitKind kind) {
  lineActive_ = kind == WaitKind::line;
  releaseForKeys(screen);
  showDue(Pace::atOnce);
  for (double now = elapsed(); now < seconds; now = elapsed()) {
    if (const auto key = keys_.next()) return key;
    serviceThenRepaint(std::min(seconds - now, untilDue(Pace::atOnce)));
    showDue(Pace::atOnce);
  }
  return keys_.next();
}

// The screen is on display when the wait begins, as soon as the pictures
// before it have been.
void LivePlatform::beginWait(const Screen& screen, WaitKind kind) {
  lineActive_ = kind == WaitKind::line;
  releaseForKeys(screen);
  showDue(Pace::atOnce);
  while (liveChanged_) {
    service(untilDue(Pace::atOnce));
    showDue(Pace::atOnce);
  }
}

Key LivePlatform::nextKey(const Screen& screen, WaitKind kind) {
  lineActive_ = kind == WaitKind::line;
  releaseForKeys(screen);
  keys_.setOverflow(KeyQueue::Overflow::wait);
  for (;;) {
    service(0);
    if (const auto key = keys_.next()) {
      keys_.setOverflow(KeyQueue::Overflow::drop);
      // Enter and Ctrl+C end the line: the cursor goes with it.
      if (key->kind == Key::Kind::enter || key->kind == Key::Kind::ctrlC) lineActive_ = false;
      return *key;
    }
    showDue(Pace::atOnce);
    serviceThenRepaint(untilDue(Pace::atOnce));
  }
}

// While sound is queued, printing never waits past the moment the next
// tone must be handed over: the display's pace must not make the sound run
// dry, and what it did not wait for is not made good later. What the
// player types is echoed at once, however much it is: only the game's own
// printing takes the display's time.
void LivePlatform::drew(const Screen& screen, int cells) {
  changed(screen);
  const double now = wallSeconds();
  double until = lineActive_ ? now : pacer_.printed(cells, now);
  const double clock = audio_.elapsed();
  if (clock < soundEnd_) {
    const double latest = now + std::max(0.0, soundEnd_ - audio_.toneLead() - clock);
    if (until > latest) {
      pacer_.forgiveAfter(latest);
      until = latest;
    }
  }
  if (showDue(Pace::frames)) service(0);
  for (double t = wallSeconds(); t < until; t = wallSeconds()) {
    service(std::min(until - t, untilDue(Pace::frames)));
    showDue(Pace::frames);
  }
}

}  // namespace gourd::live
