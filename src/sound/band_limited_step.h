// The band-limited step: a windowed-sinc impulse at any fraction of a sample,
// so that a square wave's edges fall at their exact times without aliasing.
#pragma once

#include <array>

namespace gourd {

class BandLimitedStep {
 public:
  static constexpr int kTaps = 32;  // the impulse is spread over this many samples
  static constexpr int kPhases = 256;
  // The step is half done kDelay samples after the edge.
  static constexpr int kDelay = kTaps / 2;

  BandLimitedStep();

  // The impulse of an edge `phase` 256ths of a sample after a sample time:
  // kTaps weights for the kTaps samples after that one, summing to 1.
  const std::array<double, kTaps>& taps(int phase) const { return table_[static_cast<std::size_t>(phase)]; }

 private:
  std::array<std::array<double, kTaps>, kPhases> table_{};
};

}  // namespace gourd
