// The speaker's sound as samples: a timeline of square-wave tones placed at
// whole sample positions, rendered with band-limited edges at their exact
// fractional times. Plain code: the audio device only pulls blocks from it.
//
// It sounds like a speaker driven by a running counter: across back-to-back
// tones the square wave runs on, each new tone taking over at the next edge
// of the wave (so a chain of tones shorter than half their period still
// buzzes); a rest or the end of sound brings the output to rest, and the
// next tone starts afresh at the top of its wave. A gentle high-pass, as a
// speaker cone cannot hold a level either, keeps the output from holding an
// offset.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <span>
#include <vector>

#include "sound/band_limited_step.h"

namespace gourd {

class SquareSynth {
 public:
  // A quarter of full scale each way: a moderate, fixed level.
  static constexpr double kLevel = 8192.0;
  // What is rendered at position p is the wave at p - kDelay.
  static constexpr int kDelay = BandLimitedStep::kDelay;
  // The corner of the high-pass that takes out any steady offset.
  static constexpr double kHighPassHz = 5.0;

  SquareSynth();

  // Adds a tone (hz 0: silence) from sample `start` to `end` on the wave's
  // time. A tone may not begin before placeableFrom() or before the end of
  // the one before: it is cut to fit.
  void add(std::int64_t start, std::int64_t end, double hz);
  // Everything from sample `at` on (or from placeableFrom(), if later) is
  // silent: tones after it are dropped, the one sounding is cut.
  void stopAt(std::int64_t at);
  // Renders the next out.size() samples.
  void render(std::span<std::int16_t> out);

  // The first wave position whose edges are not yet rendered.
  std::int64_t placeableFrom() const;
  // Samples rendered so far.
  std::int64_t rendered() const { return position_; }
  // The end of the last tone on the timeline (or placeableFrom()).
  std::int64_t queuedUntil() const;
  // Nothing is queued, sounding or ringing out: every block from here on
  // is silence until a tone is added.
  bool quiet() const { return tones_.empty() && !running_ && sum_ == 0 && lastTouched_ < position_; }

 private:
  struct Tone {
    std::int64_t start;
    std::int64_t end;
    double hz;
  };
  static constexpr std::int64_t kNever = std::numeric_limits<std::int64_t>::max();

  void placeEdgesBefore(double limit);
  void startAfresh(const Tone& tone);
  void flip(double at, double hz);
  void comeToRest(double at);
  void impulse(double at, double size);

  BandLimitedStep step_;
  const double leak_;       // the high-pass: the output keeps this much a sample
  std::deque<Tone> tones_;  // the front one is sounding while the wave runs
  // The running wave: its level, and its edges counted from the last one
  // at which its half period changed (so that none drifts).
  bool running_ = false;
  double drive_ = 0;
  double anchor_ = 0;
  double half_ = 0;
  std::int64_t halves_ = 0;
  double placedBefore_ = 0;  // every edge before this wave time is placed
  std::int64_t position_ = 0;
  double sum_ = 0;              // the output: the leaky sum of the impulses
  std::vector<double> deltas_;  // impulses for samples position_ on
  std::int64_t lastTouched_ = 0;
  // The sample from which the output is at rest, to be made an exact zero
  // there, so that rounding in the running sum cannot linger.
  std::int64_t restFrom_ = kNever;
};

}  // namespace gourd
