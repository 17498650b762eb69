// The speaker's sound as samples: a timeline of square-wave tones placed at
// whole sample positions, rendered with band-limited edges at their exact
// fractional times. Plain code: the audio device only pulls blocks from it.
#pragma once

#include <cstdint>
#include <deque>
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

 private:
  struct Tone {
    std::int64_t start;
    std::int64_t end;
    double hz;
  };

  void placeEdgesBefore(double limit);
  void edge(double at, double level);

  BandLimitedStep step_;
  std::deque<Tone> tones_;
  bool toneStarted_ = false;
  std::int64_t toggles_ = 0;  // edges placed inside the sounding tone
  double level_ = 0;          // the wave's level after the edges placed
  double placedBefore_ = 0;   // every edge before this wave time is placed
  std::int64_t position_ = 0;
  double sum_ = 0;              // the running integral of the impulses
  std::vector<double> deltas_;  // impulses for samples position_ on
  std::int64_t lastTouched_ = 0;
};

}  // namespace gourd
