// Square waves from band-limited steps: every level change of the wave is
// an impulse of its size, and the output is their running sum.
#include "sound/square_synth.h"

#include <algorithm>
#include <cmath>

#include "core/text_rules.h"
#include "sound/sample_clock.h"

namespace gourd {

std::int64_t SquareSynth::placeableFrom() const {
  return static_cast<std::int64_t>(std::ceil(placedBefore_));
}

std::int64_t SquareSynth::queuedUntil() const {
  return tones_.empty() ? placeableFrom() : std::max(tones_.back().end, placeableFrom());
}

void SquareSynth::add(std::int64_t start, std::int64_t end, double hz) {
  start = std::max(start, placeableFrom());
  if (!tones_.empty()) start = std::max(start, tones_.back().end);
  if (end <= start) return;
  tones_.push_back({start, end, hz});
}

void SquareSynth::stopAt(std::int64_t at) {
  at = std::max(at, placeableFrom());
  // The sounding tone began before placeableFrom(), so it always stays.
  std::erase_if(tones_, [&](const Tone& t) { return t.start >= at; });
  for (Tone& t : tones_) t.end = std::min(t.end, at);
}

// An edge at wave time `at` (in samples) changes the level to `level`.
void SquareSynth::edge(double at, double level) {
  const double delta = level - level_;
  level_ = level;
  if (delta == 0) return;
  const std::int64_t scaled = roundHalfEven<std::int64_t>(at * BandLimitedStep::kPhases);
  const std::int64_t sample = scaled / BandLimitedStep::kPhases;
  const int phase = static_cast<int>(scaled % BandLimitedStep::kPhases);
  const auto& taps = step_.taps(phase);
  const std::size_t first = static_cast<std::size_t>(sample + 1 - position_);
  if (deltas_.size() < first + taps.size()) deltas_.resize(first + taps.size(), 0.0);
  for (std::size_t i = 0; i < taps.size(); ++i) deltas_[first + i] += delta * taps[i];
  lastTouched_ = std::max(lastTouched_, sample + static_cast<std::int64_t>(taps.size()));
}

// Edges are placed in time order; a tone's edges are its start, its
// half-period toggles counted from the start (so none drifts) and its end.
void SquareSynth::placeEdgesBefore(double limit) {
  while (!tones_.empty()) {
    const Tone& t = tones_.front();
    if (!toneStarted_) {
      if (static_cast<double>(t.start) >= limit) break;
      edge(static_cast<double>(t.start), t.hz > 0 ? kLevel : 0.0);
      toneStarted_ = true;
      toggles_ = 0;
    }
    if (t.hz > 0) {
      const double half = kSampleRate / (2.0 * t.hz);
      for (;;) {
        const double at = static_cast<double>(t.start) + static_cast<double>(toggles_ + 1) * half;
        if (at >= static_cast<double>(t.end)) break;
        if (at >= limit) {
          placedBefore_ = limit;
          return;
        }
        ++toggles_;
        edge(at, toggles_ % 2 == 1 ? -kLevel : kLevel);
      }
    }
    if (static_cast<double>(t.end) >= limit) break;
    edge(static_cast<double>(t.end), 0.0);
    tones_.pop_front();
    toneStarted_ = false;
  }
  placedBefore_ = limit;
}

void SquareSynth::render(std::span<std::int16_t> out) {
  const auto n = static_cast<std::int64_t>(out.size());
  // An edge at time t first moves sample floor(t) + 1, so a block's last
  // sample needs every edge before its own index.
  placeEdgesBefore(static_cast<double>(position_ + n - 1));
  if (deltas_.size() < out.size()) deltas_.resize(out.size(), 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    sum_ += deltas_[i];
    out[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(roundHalfEven<std::int64_t>(sum_), -32768, 32767));
  }
  deltas_.erase(deltas_.begin(), deltas_.begin() + static_cast<std::ptrdiff_t>(out.size()));
  position_ += n;
  // Once all has rung out, start again from an exact zero, so that rounding
  // in the running sum cannot build up over a long game.
  if (tones_.empty() && level_ == 0 && position_ > lastTouched_) sum_ = 0;
}

}  // namespace gourd
