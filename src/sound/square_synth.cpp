// Square waves from band-limited steps: every level change of the wave is
// an impulse of its size, and the output is their sum, leaking a little
// each sample: that leak is the high-pass.
#include "sound/square_synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/text_rules.h"
#include "sound/sample_clock.h"

namespace gourd {

namespace {

double halfPeriod(double hz) { return kSampleRate / (2.0 * hz); }

}  // namespace

SquareSynth::SquareSynth() : leak_(std::exp(-2.0 * std::numbers::pi * kHighPassHz / kSampleRate)) {}

std::int64_t SquareSynth::placeableFrom() const { return static_cast<std::int64_t>(std::ceil(placedBefore_)); }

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

// An impulse of `size` for an edge at wave time `at` (in samples).
void SquareSynth::impulse(double at, double size) {
  const double sample = std::floor(at);
  std::array<double, BandLimitedStep::kTaps> taps{};
  step_.taps(at - sample, taps);
  const auto first = static_cast<std::size_t>(static_cast<std::int64_t>(sample) + 1 - position_);
  if (deltas_.size() < first + taps.size()) deltas_.resize(first + taps.size(), 0.0);
  for (std::size_t i = 0; i < taps.size(); ++i) deltas_[first + i] += size * taps[i];
  lastTouched_ = std::max(lastTouched_, static_cast<std::int64_t>(sample) + BandLimitedStep::kTaps);
}

void SquareSynth::startAfresh(const Tone& tone) {
  impulse(static_cast<double>(tone.start), kLevel);
  if (tone.start + 1 <= restFrom_) restFrom_ = kNever;
  running_ = true;
  drive_ = kLevel;
  anchor_ = static_cast<double>(tone.start);
  half_ = halfPeriod(tone.hz);
  halves_ = 0;
}

// The tone sounding at an edge sets the length of the half period after it.
void SquareSynth::flip(double at, double hz) {
  drive_ = -drive_;
  impulse(at, 2.0 * drive_);
  if (halfPeriod(hz) == half_) {
    ++halves_;
    return;
  }
  anchor_ = at;
  half_ = halfPeriod(hz);
  halves_ = 0;
}

// The last impulse is sized so that, once every edge so far has rung out,
// the leaky sum is exactly where a cone at rest would be: zero. Its size is
// what the sum would otherwise be at that sample, taken back through the
// impulse's own leak.
void SquareSynth::comeToRest(double at) {
  running_ = false;
  drive_ = 0;
  const double sample = std::floor(at);
  std::array<double, BandLimitedStep::kTaps> taps{};
  step_.taps(at - sample, taps);
  const std::int64_t firstTap = static_cast<std::int64_t>(sample) + 1;
  const std::int64_t rungOut = std::max(lastTouched_, firstTap + BandLimitedStep::kTaps - 1);
  double otherwise = sum_;
  for (std::int64_t s = position_; s <= rungOut; ++s) {
    const auto i = static_cast<std::size_t>(s - position_);
    otherwise = otherwise * leak_ + (i < deltas_.size() ? deltas_[i] : 0.0);
  }
  double reach = 0;
  double decay = std::pow(leak_, static_cast<double>(rungOut - (firstTap + BandLimitedStep::kTaps - 1)));
  for (std::size_t k = taps.size(); k-- > 0;) {
    reach += taps[k] * decay;
    decay *= leak_;
  }
  impulse(at, -otherwise / reach);
  restFrom_ = rungOut;
}

// Edges are placed in time order: a tone's start (from rest), the running
// wave's edges, and the step to rest where the sound stops or pauses.
void SquareSynth::placeEdgesBefore(double limit) {
  while (!tones_.empty()) {
    const Tone& t = tones_.front();
    if (!running_) {
      if (t.hz > 0) {
        if (static_cast<double>(t.start) >= limit) break;
        startAfresh(t);
        continue;
      }
      if (static_cast<double>(t.end) >= limit) break;
      tones_.pop_front();
      continue;
    }
    const double next = anchor_ + static_cast<double>(halves_ + 1) * half_;
    if (next < static_cast<double>(t.end)) {
      if (next >= limit) break;
      flip(next, t.hz);
      continue;
    }
    if (static_cast<double>(t.end) >= limit) break;
    const std::int64_t end = t.end;
    tones_.pop_front();
    const bool runsOn = !tones_.empty() && tones_.front().start == end && tones_.front().hz > 0;
    if (!runsOn) comeToRest(static_cast<double>(end));
  }
  placedBefore_ = limit;
}

void SquareSynth::render(std::span<std::int16_t> out) {
  const auto n = static_cast<std::int64_t>(out.size());
  // An edge at time t first moves sample floor(t) + 1, so a block's last
  // sample needs every edge before its own index.
  placeEdgesBefore(static_cast<double>(position_ + n - 1));
  // At rest with nothing ringing out, the block is silence: most blocks are,
  // and a waiting game should cost next to nothing.
  if (!running_ && sum_ == 0 && lastTouched_ < position_) {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    deltas_.clear();
    position_ += n;
    return;
  }
  if (deltas_.size() < out.size()) deltas_.resize(out.size(), 0.0);
  for (std::size_t i = 0; i < out.size(); ++i) {
    sum_ = sum_ * leak_ + deltas_[i];
    if (position_ + static_cast<std::int64_t>(i) == restFrom_) {
      sum_ = 0;
      restFrom_ = kNever;
    }
    out[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(roundHalfEven<std::int64_t>(sum_), -32768, 32767));
  }
  deltas_.erase(deltas_.begin(), deltas_.begin() + static_cast<std::ptrdiff_t>(out.size()));
  position_ += n;
}

}  // namespace gourd
