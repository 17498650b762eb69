// The band-limited step: a windowed-sinc impulse at any fraction of a sample,
// so that a square wave's edges fall at their exact times without aliasing.
#pragma once

#include <array>
#include <span>

namespace gourd {

class BandLimitedStep {
 public:
  static constexpr int kTaps = 32;  // the impulse is spread over this many samples
  // Tabulated phases a sample; the impulse between two of them is
  // interpolated, since rounding an edge to the nearest phase would set a
  // noise floor far above 16 bits' own.
  static constexpr int kPhases = 256;
  // The step is half done kDelay samples after the edge.
  static constexpr int kDelay = kTaps / 2;

  BandLimitedStep();

  // The impulse of an edge `fraction` (0 up to 1) of a sample after a
  // sample time: kTaps weights for the kTaps samples after that one,
  // summing to 1.
  void taps(double fraction, std::span<double, kTaps> out) const;

 private:
  // One more row than phases: the last is the impulse a whole sample on,
  // the far end of the interpolation from the last phase.
  std::array<std::array<double, kTaps>, kPhases + 1> table_{};
};

}  // namespace gourd
