// Wave measurements for the sound tests.
#include "support/wave.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <vector>

namespace gourd::testkit {

namespace {

// Reads raw little-endian 16-bit samples and measures stretches of them. The edge searches and the
// quiet run compare magnitudes, so both halves of a wave count as loud, while the frequency comes
// from sign changes and a component's strength from correlation with a cosine and a sine. Edge
// positions are counted from the start of the span, not of the searched range.
double magnitude(std::int16_t s) { return std::abs(static_cast<double>(s)); }

// Where between samples i - 1 and i the magnitude passes `level`.
double crossing(std::span<const std::int16_t> wave, std::size_t i, double level) {
  // The callers pass a pair with `level` between its magnitudes, so b - a is not zero. With i = 5,
  // magnitudes 100 and 300 and level 250, the result is 4 + 150 / 200 = 4.75.
  const double a = magnitude(wave[i - 1]);
  const double b = magnitude(wave[i]);
  return static_cast<double>(i - 1) + (level - a) / (b - a);
}

}  // namespace

std::vector<std::int16_t> readSamples(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // An odd byte at the end is dropped.
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  return samples;
}

double firstLoud(std::span<const std::int16_t> wave, double level, std::size_t from, std::size_t to) {
  // Looks for a rise through the level, which needs a sample before it: a wave loud from sample 0
  // gives a later rise or -1.
  for (std::size_t i = std::max<std::size_t>(from, 1); i < to; ++i)
    if (magnitude(wave[i]) >= level && magnitude(wave[i - 1]) < level) return crossing(wave, i, level);
  return -1;
}

double lastLoud(std::span<const std::int16_t> wave, double level, std::size_t from, std::size_t to) {
  // Walks backwards, so the first fall met is the last one. `to` must be at least 1.
  for (std::size_t i = to - 1; i > from; --i)
    if (magnitude(wave[i - 1]) >= level && magnitude(wave[i]) < level) return crossing(wave, i, level);
  return -1;
}

double frequency(std::span<const std::int16_t> wave, std::size_t from, std::size_t to, int sampleRate) {
  double first = -1;
  double last = -1;
  int crossings = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    const double a = wave[i - 1];
    const double b = wave[i];
    // Zero counts as not positive, so a pair that gets past here differs and a - b cannot be zero.
    if ((a > 0) == (b > 0)) continue;
    const double t = static_cast<double>(i - 1) + a / (a - b);
    if (first < 0) first = t;
    last = t;
    ++crossings;
  }
  if (crossings < 2) return 0;
  // Crossings lie half a period apart: 5 of them over 480 samples are 2 periods of 240, which is
  // 200 Hz at 48000.
  return (crossings - 1) / (2.0 * (last - first)) * sampleRate;
}

std::size_t longestQuietRun(std::span<const std::int16_t> wave, double level, std::size_t from, std::size_t to) {
  std::size_t longest = 0;
  std::size_t run = 0;
  for (std::size_t i = from; i < to; ++i) {
    run = magnitude(wave[i]) < level ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

double amplitudeAt(std::span<const std::int16_t> wave, double hz, std::size_t from, std::size_t to, int sampleRate) {
  const double w = 2.0 * std::numbers::pi * hz / sampleRate;
  double re = 0;
  double im = 0;
  for (std::size_t i = from; i < to; ++i) {
    re += wave[i] * std::cos(w * static_cast<double>(i));
    im += wave[i] * std::sin(w * static_cast<double>(i));
  }
  // A sine of amplitude A over N samples of whole periods sums to A * N / 2, hence the factor. The
  // range must not be empty.
  return 2.0 * std::hypot(re, im) / static_cast<double>(to - from);
}

// Over a second, a tone of whole Hz has its harmonics on whole bins of the
// transform: what the bins of its harmonics do not hold is the rest.
double nonHarmonicDecibels(std::span<const std::int16_t> wave, std::size_t from, int hz, int sampleRate, double level) {
  const auto n = static_cast<std::size_t>(sampleRate);
  const std::span<const std::int16_t> second = wave.subspan(from, n);
  std::vector<double> cosines(n);
  std::vector<double> sines(n);
  for (std::size_t i = 0; i < n; ++i) {
    const double angle = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
    cosines[i] = std::cos(angle);
    sines[i] = std::sin(angle);
  }
  double total = 0;
  // By Parseval's theorem the squared samples sum to the squared bins over n, so the harmonics can
  // be subtracted from this.
  for (const std::int16_t s : second) total += static_cast<double>(s) * s;
  double harmonics = 0;
  // With n samples in a second, bin number and Hz are the same. `hz` must be above zero or the
  // loop does not end. At 440 Hz and 48000 the last bin is 23760.
  for (auto bin = static_cast<std::size_t>(hz); 2 * bin <= n; bin += static_cast<std::size_t>(hz)) {
    double re = 0;
    double im = 0;
    std::size_t turn = 0;  // bin * i, modulo n
    for (const std::int16_t s : second) {
      re += s * cosines[turn];
      im += s * sines[turn];
      turn += bin;
      // One subtraction is enough, as `bin` is at most n / 2.
      if (turn >= n) turn -= n;
    }
    // Every bin but the one at half the rate has a mirror image.
    harmonics += (2 * bin == n ? 1.0 : 2.0) * (re * re + im * im) / static_cast<double>(n);
  }
  return 10.0 * std::log10((total - harmonics) / static_cast<double>(n) / (level * level));
}

}  // namespace gourd::testkit
