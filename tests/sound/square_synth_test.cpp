// The synthesiser's tones: pitch, length to the sample, back-to-back joins,
// stopping, rendering in blocks, and band limiting.
#include <gtest/gtest.h>

#include <ostream>

#include <cstdint>
#include <vector>

#include "sound/sample_clock.h"
#include "sound/square_synth.h"
#include "support/wave.h"

namespace gourd {
namespace {

using testkit::amplitudeAt;
using testkit::firstLoud;
using testkit::frequency;
using testkit::lastLoud;
using testkit::longestQuietRun;

constexpr double kHalf = SquareSynth::kLevel / 2;
constexpr int kDelay = SquareSynth::kDelay;
// The band-limited edges ring for this long either side.
constexpr std::size_t kRing = BandLimitedStep::kTaps;

std::vector<std::int16_t> render(SquareSynth& synth, std::size_t samples, std::size_t block = 512) {
  std::vector<std::int16_t> out(samples);
  for (std::size_t at = 0; at < samples; at += block)
    synth.render(std::span(out).subspan(at, std::min(block, samples - at)));
  return out;
}

struct ToneCase {
  double hz;
  std::int64_t start;
  std::int64_t end;
};

// Test names and failures show the case by its name.
void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.hz << " Hz"; }

class Tones : public ::testing::TestWithParam<ToneCase> {};

TEST_P(Tones, HaveTheirPitchAndTheirLengthToTheSample) {
  const ToneCase& c = GetParam();
  SquareSynth synth;
  synth.add(c.start, c.end, c.hz);
  const auto end = static_cast<std::size_t>(c.end);
  const std::vector<std::int16_t> wave = render(synth, end + 4 * kRing, 500);
  const double on = firstLoud(wave, kHalf, 0, wave.size());
  const double off = lastLoud(wave, kHalf, 0, wave.size());
  EXPECT_NEAR(on, static_cast<double>(c.start + kDelay), 1.0);
  EXPECT_NEAR(off - on, static_cast<double>(c.end - c.start), 1.0);
  EXPECT_NEAR(frequency(wave, static_cast<std::size_t>(on) + kRing, static_cast<std::size_t>(off) - kRing, kSampleRate),
              c.hz, 1.0);
  // A square wave never rests at zero while it sounds.
  EXPECT_LE(longestQuietRun(wave, kHalf / 2, static_cast<std::size_t>(on) + 1, static_cast<std::size_t>(off)), 2u);
  // After it: silence, exactly.
  for (std::size_t i = end + 2 * kRing; i < wave.size(); ++i) ASSERT_EQ(wave[i], 0) << i;
}

INSTANTIATE_TEST_SUITE_P(Pitches, Tones,
                         ::testing::Values(ToneCase{37, 100, 100 + 96000}, ToneCase{262, 7, 7 + 18462},
                                           ToneCase{440, 1000, 1000 + 48000}, ToneCase{1000, 333, 333 + 4801},
                                           ToneCase{4186, 50, 50 + 24000}, ToneCase{10000, 64, 64 + 48000},
                                           ToneCase{1500, 40, 40 + 240}),
                         [](const ::testing::TestParamInfo<ToneCase>& info) {
                           return std::to_string(static_cast<int>(info.param.hz)) + "Hz";
                         });

TEST(SquareSynth, BackToBackTonesJoinWithoutAGapAndSilenceKeepsItsLength) {
  struct Piece {
    double hz;
    std::int64_t length;
  };
  constexpr Piece kPieces[] = {{440, 7001}, {1000, 3303}, {2500, 240}, {0, 4800}, {660, 2000}};
  SquareSynth synth;
  std::int64_t at = 200;
  std::vector<std::int64_t> starts;
  for (const Piece& p : kPieces) {
    starts.push_back(at);
    synth.add(at, at + p.length, p.hz);
    at += p.length;
  }
  const std::vector<std::int16_t> wave = render(synth, static_cast<std::size_t>(at) + 4 * kRing);
  const auto sampleOf = [](std::int64_t s) { return static_cast<std::size_t>(s + kDelay); };
  // The three sounding pieces run on as one.
  const double on = firstLoud(wave, kHalf, 0, wave.size());
  const double off = lastLoud(wave, kHalf, 0, sampleOf(starts[3]) + kRing);
  EXPECT_NEAR(on, static_cast<double>(starts[0] + kDelay), 1.0);
  EXPECT_NEAR(off, static_cast<double>(starts[3] + kDelay), 1.0);
  EXPECT_LE(longestQuietRun(wave, kHalf / 2, sampleOf(starts[0]) + 1, sampleOf(starts[3]) - 1), 2u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(frequency(wave, sampleOf(starts[i]) + kRing, sampleOf(starts[i + 1]) - kRing, kSampleRate),
                kPieces[i].hz, 1.0)
        << "piece " << i;
  }
  // The silence in the middle and the tone after it.
  EXPECT_EQ(longestQuietRun(wave, 1, sampleOf(starts[3]) + kRing, sampleOf(starts[4]) - kRing),
            sampleOf(starts[4]) - kRing - (sampleOf(starts[3]) + kRing));
  EXPECT_NEAR(firstLoud(wave, kHalf, sampleOf(starts[3]) + kRing, wave.size()),
              static_cast<double>(starts[4] + kDelay), 1.0);
  EXPECT_NEAR(lastLoud(wave, kHalf, 0, wave.size()), static_cast<double>(at + kDelay), 1.0);
}

TEST(SquareSynth, BlockSizeDoesNotChangeTheSound) {
  const auto make = [](std::size_t block) {
    SquareSynth synth;
    synth.add(10, 5000, 1234.5);
    synth.add(5000, 9000, 777);
    return render(synth, 9500, block);
  };
  const std::vector<std::int16_t> reference = make(512);
  for (const std::size_t block : {1u, 7u, 64u, 1024u, 9500u}) EXPECT_EQ(make(block), reference) << block;
}

TEST(SquareSynth, StopSilencesAtOnceAndDropsWhatWasQueued) {
  SquareSynth synth;
  synth.add(0, 48000, 440);
  synth.add(48000, 96000, 880);
  std::vector<std::int16_t> first(4800);
  synth.render(first);
  synth.stopAt(synth.rendered());
  EXPECT_LE(synth.queuedUntil(), synth.rendered());
  std::vector<std::int16_t> after(96000);
  synth.render(after);
  for (std::size_t i = 2 * kRing; i < after.size(); ++i) ASSERT_EQ(after[i], 0) << i;
}

TEST(SquareSynth, ATonePlacedInThePastStartsAtTheFirstPlaceableSample) {
  SquareSynth synth;
  std::vector<std::int16_t> block(1000);
  synth.render(block);
  const std::int64_t from = synth.placeableFrom();
  synth.add(10, 3000, 500);
  const std::vector<std::int16_t> wave = render(synth, 4000);
  // `wave` begins at sample 1000.
  EXPECT_NEAR(firstLoud(wave, kHalf, 0, wave.size()), static_cast<double>(from + kDelay - 1000), 1.0);
  EXPECT_NEAR(lastLoud(wave, kHalf, 0, wave.size()), static_cast<double>(3000 + kDelay - 1000), 1.0);
}

// A naively sampled 10 kHz square folds its 50, 90 and 30 kHz harmonics
// back to 2, 6 and 18 kHz at about a fifth to a third of its strength.
TEST(SquareSynth, HighTonesDoNotAlias) {
  SquareSynth synth;
  synth.add(0, 96000, 10000);
  const std::vector<std::int16_t> wave = render(synth, 96000);
  const double fundamental = amplitudeAt(wave, 10000, 1000, 95000, kSampleRate);
  EXPECT_GT(fundamental, SquareSynth::kLevel);
  for (const double alias : {2000.0, 6000.0, 14000.0, 18000.0, 22000.0})
    EXPECT_LT(amplitudeAt(wave, alias, 1000, 95000, kSampleRate), fundamental / 100) << alias << " Hz";
}

}  // namespace
}  // namespace gourd
