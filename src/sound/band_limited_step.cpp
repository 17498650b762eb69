// A Blackman-windowed sinc, cut off at about 16.8 kHz, tabulated by phase
// and interpolated between phases.
#include "sound/band_limited_step.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gourd {

namespace {

constexpr double kCutoff = 0.35;  // cycles a sample

double sinc(double x) { return x == 0 ? 1.0 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }

double blackman(double x, double width) {
  const double a = 2.0 * std::numbers::pi * x / width;
  return 0.42 + 0.5 * std::cos(a) + 0.08 * std::cos(2.0 * a);
}

}  // namespace

BandLimitedStep::BandLimitedStep() {
  for (int p = 0; p <= kPhases; ++p) {
    const double fraction = static_cast<double>(p) / kPhases;
    auto& row = table_[static_cast<std::size_t>(p)];
    double sum = 0;
    for (int i = 0; i < kTaps; ++i) {
      // Tap i is sample (edge sample + 1 + i); its distance from the delayed edge.
      const double x = i + 1 - kDelay - fraction;
      row[static_cast<std::size_t>(i)] = 2.0 * kCutoff * sinc(2.0 * kCutoff * x) * blackman(x, kTaps);
      sum += row[static_cast<std::size_t>(i)];
    }
    for (double& tap : row) tap /= sum;
  }
}

void BandLimitedStep::taps(double fraction, std::span<double, kTaps> out) const {
  const double place = fraction * kPhases;
  const int below = std::clamp(static_cast<int>(place), 0, kPhases - 1);
  const double weight = place - below;
  const auto& a = table_[static_cast<std::size_t>(below)];
  const auto& b = table_[static_cast<std::size_t>(below + 1)];
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = a[i] + weight * (b[i] - a[i]);
}

}  // namespace gourd
