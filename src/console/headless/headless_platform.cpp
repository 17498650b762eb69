// The headless platform's virtual clock and scripted keys.
#include "console/headless/headless_platform.h"

#include <algorithm>

namespace gourd {

// Without an observer the reports go to the silent one, so no call needs a null check.
HeadlessPlatform::HeadlessPlatform(std::vector<ScriptItem> script, double startTimeOfDay, HeadlessObserver* observer)
    : script_(std::move(script)), startTimeOfDay_(startTimeOfDay), observer_(observer ? observer : &silent_) {}

// A moment already past leaves the clock alone, so virtual time never runs backwards here.
void HeadlessPlatform::waitUntil(double seconds, const Screen&) { elapsed_ = std::max(elapsed_, seconds); }

void HeadlessPlatform::queueTone(double start, double seconds, double hz) {
  timeline_.push_back({start, seconds, hz});
}

// Sound that was queued but not yet heard is cut off at the present moment.
void HeadlessPlatform::stopSound() {
  // At time 5, a tone from 4 lasting 3 seconds is cut to 1, one starting at 5 or later drops to
  // zero and is erased below, and one already over stays in the timeline.
  for (QueuedTone& tone : timeline_) {
    if (tone.start >= elapsed_) {
      tone.seconds = 0;
    } else if (tone.start + tone.seconds > elapsed_) {
      tone.seconds = elapsed_ - tone.start;
    }
  }
  std::erase_if(timeline_, [](const QueuedTone& t) { return t.seconds <= 0; });
}

// Adds up a whole run of pauses and leaves next_ on a key or at the script's end, which is why
// callers test only for the end before reading a key.
void HeadlessPlatform::applyWaits() {
  while (next_ < script_.size() && script_[next_].type == ScriptItem::Type::wait)
    elapsed_ += script_[next_++].seconds;
}

std::size_t HeadlessPlatform::keysLeft() const {
  return static_cast<std::size_t>(std::count_if(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end(),
                                                [](const ScriptItem& i) { return i.type == ScriptItem::Type::key; }));
}

void HeadlessPlatform::outOfKeys(const Screen& screen) {
  reportEnd("end-of-keys", screen);
  throw EndOfKeys{};
}

void HeadlessPlatform::beginWait(const Screen& screen, WaitKind kind) {
  // Counted before the script is checked, so the wait that finds no keys left counts too.
  ++keyWaits_;
  applyWaits();
  if (next_ >= script_.size()) outOfKeys(screen);
  observer_->screen(kind == WaitKind::key ? "waitKey" : "readLine", elapsed_, screen);
}

Key HeadlessPlatform::nextKey(const Screen& screen, WaitKind) {
  // Several keys may be read after one beginWait, so pauses scripted between them pass here.
  applyWaits();
  if (next_ >= script_.size()) outOfKeys(screen);
  return script_[next_++].key;
}

void HeadlessPlatform::reportEnd(std::string_view at, const Screen& screen) { observer_->screen(at, elapsed_, screen); }

void HeadlessPlatform::aboutToClear(const Screen& screen) {
  if (reportClears_) observer_->screen("clearScreen", elapsed_, screen);
}

void HeadlessPlatform::toneCalled(double hz, double ticks) { observer_->tone(elapsed_, hz, ticks); }

void HeadlessPlatform::musicCalled(std::string_view text) { observer_->music(elapsed_, text); }

}  // namespace gourd
