// The headless platform's virtual clock and scripted keys.
#include "frontends/headless/headless_platform.h"

#include <algorithm>

namespace gourd::headless {

// Plays a key script against a clock that moves only through waitUntil() and the script's waits.
// beginWait() passes the waits in front of the next key and nextKey() takes that key; both throw
// EndOfKeys at the end of the script, which runScript() turns into a result. Tones are only
// recorded, and stopSound() trims them by the same clock.
HeadlessPlatform::HeadlessPlatform(std::vector<ScriptItem> script, double startTimeOfDay)
    : script_(std::move(script)), startTimeOfDay_(startTimeOfDay) {}

void HeadlessPlatform::waitUntil(double seconds, const Screen&) { elapsed_ = std::max(elapsed_, seconds); }

void HeadlessPlatform::queueTone(double start, double seconds, double hz) { timeline_.push_back({start, seconds, hz}); }

// Sound that was queued but not yet heard is cut off at the present moment.
void HeadlessPlatform::stopSound() {
  for (QueuedTone& tone : timeline_) {
    // Stopped at 2.0, a tone of 1 second from 1.5 keeps 0.5; one from 2.0 is emptied and erased
    // below.
    if (tone.start >= elapsed_) {
      tone.seconds = 0;
    } else if (tone.start + tone.seconds > elapsed_) {
      tone.seconds = elapsed_ - tone.start;
    }
  }
  std::erase_if(timeline_, [](const QueuedTone& t) { return t.seconds <= 0; });
}

void HeadlessPlatform::applyWaits() {
  while (next_ < script_.size() && script_[next_].type == ScriptItem::Type::wait) elapsed_ += script_[next_++].seconds;
}

std::size_t HeadlessPlatform::keysLeft() const {
  return static_cast<std::size_t>(std::count_if(script_.begin() + static_cast<std::ptrdiff_t>(next_), script_.end(),
                                                [](const ScriptItem& i) { return i.type == ScriptItem::Type::key; }));
}

void HeadlessPlatform::beginWait(const Screen&, WaitKind) {
  ++keyWaits_;
  applyWaits();
  if (next_ >= script_.size()) throw EndOfKeys{};
}

Key HeadlessPlatform::nextKey(const Screen&, WaitKind) {
  applyWaits();
  if (next_ >= script_.size()) throw EndOfKeys{};
  return script_[next_++].key;
}

RunEnd runScript(const std::function<void()>& body) {
  RunEnd run;
  try {
    // EndOfKeys does not derive from std::exception, so runProgram() lets it through to the catch
    // here.
    run.end = runProgram(body);
  } catch (const EndOfKeys&) {
    run.outOfKeys = true;
  }
  return run;
}

}  // namespace gourd::headless
