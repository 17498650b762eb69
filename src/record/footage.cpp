// Taking down frames and sound on their way to the platform.
#include "record/footage.h"

#include <algorithm>

namespace gourd {

double Footage::length() const {
  double last = end;
  for (const SoundSpan& span : sound) last = std::max(last, span.start + span.seconds);
  return last;
}

bool sameView(const Frame& a, const Frame& b) {
  if (a.cursorShown != b.cursorShown || a.screen.background() != b.screen.background()) return false;
  if (a.cursorShown &&
      (a.screen.cursorRow() != b.screen.cursorRow() || a.screen.cursorColumn() != b.screen.cursorColumn()))
    return false;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (!(a.screen.at(row, column) == b.screen.at(row, column))) return false;
  return true;
}

void handOn(const Footage& footage, FrameSink& sink) {
  const auto& frames = footage.frames;
  for (std::size_t i = 0; i < frames.size(); ++i)
    sink.frame(frames[i], i + 1 < frames.size() ? frames[i + 1].t : footage.end);
}

// A frame shown at the same moment as the one before replaces it: only
// frames that stay on the display for a while are kept. Only the last
// frame is ever replaced, and each has a later time than the one before,
// so a frame with two after it is settled, and so is the time it ends.
void FootageTap::show(const Screen& screen, bool cursorShown) {
  Frame frame{inner().elapsed(), screen, cursorShown};
  if (!recent_.empty() && recent_.back().t >= frame.t) recent_.pop_back();
  if (recent_.empty() || !sameView(recent_.back(), frame)) recent_.push_back(std::move(frame));
  if (recent_.size() > 2) settle(recent_[1].t);
  footage_.end = std::max(footage_.end, inner().elapsed());
}

void FootageTap::settle(double until) {
  if (sink_) {
    sink_->frame(recent_.front(), until);
  } else {
    footage_.frames.push_back(std::move(recent_.front()));
  }
  recent_.pop_front();
}

void FootageTap::finish(const Screen& screen) {
  show(screen, false);
  footage_.end = inner().elapsed();
  while (!recent_.empty()) settle(recent_.size() > 1 ? recent_[1].t : footage_.end);
}

void FootageTap::waitUntil(double seconds, const Screen& screen) {
  show(screen, false);
  inner().waitUntil(seconds, screen);
}

std::optional<Key> FootageTap::keyBefore(double seconds, const Screen& screen, WaitKind kind) {
  show(screen, kind == WaitKind::line);
  return inner().keyBefore(seconds, screen, kind);
}

void FootageTap::queueTone(double start, double seconds, double hz) {
  footage_.sound.push_back({start, seconds, hz});
  inner().queueTone(start, seconds, hz);
}

// What was queued and not yet heard is cut off at the present moment. The
// spans follow one another, so only the last ones can reach past it.
void FootageTap::stopSound() {
  const double now = inner().elapsed();
  auto& sound = footage_.sound;
  for (auto span = sound.rbegin(); span != sound.rend() && span->start + span->seconds > now; ++span)
    span->seconds = std::max(now - span->start, 0.0);
  while (!sound.empty() && sound.back().seconds <= 0) sound.pop_back();
  inner().stopSound();
}

void FootageTap::beginWait(const Screen& screen, WaitKind kind) {
  show(screen, kind == WaitKind::line);
  inner().beginWait(screen, kind);
}

Key FootageTap::nextKey(const Screen& screen, WaitKind kind) {
  show(screen, kind == WaitKind::line);
  return inner().nextKey(screen, kind);
}

}  // namespace gourd
