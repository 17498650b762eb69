// The synthesiser's tones: pitch, length to the sample, back-to-back joins,
// stopping, rendering in blocks, band limiting and its noise floor, and the
// running wave of a speaker across chains of tones, with rests and the
// output's drift back to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <string>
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
using testkit::nonHarmonicDecibels;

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
  EXPECT_NEAR(firstLoud(wave, kHalf, sampleOf(starts[3]) + kRing, wave.size()), static_cast<double>(starts[4] + kDelay),
              1.0);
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

// A steady tone's content between its harmonics is what a band-limited
// square rounded to 16 bits has anyway (the rounding's noise, about -89 dB
// of a square at this level), or within 5 dB of it. Edges rounded to the
// nearest of 256 phases would leave -58 to -81 dB.
struct SpectrumCase {
  int hz;
};

void PrintTo(const SpectrumCase& c, std::ostream* os) { *os << c.hz << " Hz"; }

class Spectrum : public ::testing::TestWithParam<SpectrumCase> {};

TEST_P(Spectrum, HoldsNothingBetweenTheHarmonicsButTheRoundingsNoise) {
  const double roundingNoise = 10.0 * std::log10(1.0 / 12.0 / (SquareSynth::kLevel * SquareSynth::kLevel));
  SquareSynth synth;
  synth.add(0, 3 * kSampleRate / 2, GetParam().hz);
  const std::vector<std::int16_t> wave = render(synth, 3 * kSampleRate / 2);
  // The second measured starts once the high-pass has settled.
  EXPECT_LE(nonHarmonicDecibels(wave, kSampleRate / 2, GetParam().hz, kSampleRate, SquareSynth::kLevel),
            roundingNoise + 5.0);
}

INSTANTIATE_TEST_SUITE_P(Bands, Spectrum,
                         ::testing::Values(SpectrumCase{37}, SpectrumCase{441}, SpectrumCase{1318}, SpectrumCase{4186},
                                           SpectrumCase{9000}),
                         [](const ::testing::TestParamInfo<SpectrumCase>& info) {
                           return std::to_string(info.param.hz) + "Hz";
                         });

// Chains of tones as a speaker driven by a running counter plays them.
struct Piece {
  double hz;  // 0: a rest
  std::int64_t samples;
};

struct ChainCase {
  const char* name;
  std::vector<Piece> pieces;
};

void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

std::vector<Piece> risingChain(int firstHz, int lastHz, int stepHz, std::int64_t samples) {
  std::vector<Piece> pieces;
  for (int hz = firstHz; hz <= lastHz; hz += stepHz) pieces.push_back({static_cast<double>(hz), samples});
  return pieces;
}

// What the chain should do, worked out from its pieces: the wave starts at
// the top after a rest and flips after each half period, whose length is
// set by the tone sounding where that half period begins; a rest or the
// end stops it.
struct Expected {
  std::vector<double> onsets;
  std::vector<double> flips;
  std::vector<double> rests;
};

Expected expectedEdges(const std::vector<Piece>& pieces, std::int64_t at) {
  struct Span {
    double start, end, hz;
  };
  std::vector<Span> spans;
  for (const Piece& p : pieces) {
    spans.push_back({static_cast<double>(at), static_cast<double>(at + p.samples), p.hz});
    at += p.samples;
  }
  Expected e;
  for (std::size_t i = 0; i < spans.size(); ++i) {
    if (spans[i].hz == 0) continue;
    std::size_t last = i;  // the run of sounding pieces from i
    while (last + 1 < spans.size() && spans[last + 1].hz > 0) ++last;
    e.onsets.push_back(spans[i].start);
    std::size_t sounding = i;
    for (double edge = spans[i].start;;) {
      edge += kSampleRate / (2.0 * spans[sounding].hz);
      if (edge >= spans[last].end) break;
      while (spans[sounding].end <= edge) ++sounding;
      e.flips.push_back(edge);
    }
    e.rests.push_back(spans[last].end);
    i = last;
  }
  return e;
}

// Where the wave swings from one side to the other, at its zero crossing;
// the small ringing of an edge near zero, where the wave starts or rests,
// is no swing, nor is a start on the other side after a rest.
std::vector<double> swings(const std::vector<std::int16_t>& wave) {
  constexpr double kSwing = SquareSynth::kLevel / 8;
  constexpr std::size_t kRestingRun = 8;
  std::vector<double> crossings;
  int side = 0;
  std::size_t zeros = 0;
  for (std::size_t i = 1; i < wave.size(); ++i) {
    zeros = wave[i] == 0 ? zeros + 1 : 0;
    if (zeros >= kRestingRun) side = 0;
    if (std::abs(static_cast<double>(wave[i])) < kSwing) continue;
    const int now = wave[i] > 0 ? 1 : -1;
    if (side != 0 && now != side) {
      std::size_t j = i - 1;  // the last sample on the old side
      while (j > 0 && (wave[j] > 0 ? 1 : -1) != side) --j;
      const double a = wave[j];
      const double b = wave[j + 1];
      crossings.push_back(static_cast<double>(j) + a / (a - b));
    }
    side = now;
  }
  return crossings;
}

class Chains : public ::testing::TestWithParam<ChainCase> {};

TEST_P(Chains, RunOnAsASpeakerDoesAndRestAtZero) {
  constexpr std::int64_t kStart = 100;
  SquareSynth synth;
  std::int64_t at = kStart;
  for (const Piece& p : GetParam().pieces) {
    synth.add(at, at + p.samples, p.hz);
    at += p.samples;
  }
  const std::vector<std::int16_t> wave = render(synth, static_cast<std::size_t>(at + 2 * kSampleRate));
  const Expected expected = expectedEdges(GetParam().pieces, kStart);

  const std::vector<double> changes = swings(wave);
  ASSERT_EQ(changes.size(), expected.flips.size());
  for (std::size_t i = 0; i < changes.size(); ++i)
    EXPECT_NEAR(changes[i], expected.flips[i] + kDelay, 1.0) << "edge " << i;

  // Every stretch starts afresh, at the top, and ends in exact silence.
  for (std::size_t i = 0; i < expected.onsets.size(); ++i) {
    const auto onset = static_cast<std::size_t>(expected.onsets[i]) + kDelay;
    EXPECT_NEAR(firstLoud(wave, kHalf, onset - kRing, onset + kRing), static_cast<double>(onset), 1.0) << i;
    EXPECT_GT(wave[onset + 2], 0) << "stretch " << i;
    const auto restFrom = static_cast<std::size_t>(expected.rests[i]) + kRing;
    const std::size_t restTo =
        i + 1 < expected.onsets.size() ? static_cast<std::size_t>(expected.onsets[i + 1]) + 1 : wave.size();
    for (std::size_t s = restFrom; s < restTo; ++s) ASSERT_EQ(wave[s], 0) << "rest " << i << ", sample " << s;
  }

  // No second holds an offset of more than a few percent of the level.
  constexpr std::size_t kStep = kSampleRate / 100;
  for (std::size_t from = 0; from + kSampleRate <= wave.size(); from += kStep) {
    double sum = 0;
    for (std::size_t s = from; s < from + kSampleRate; ++s) sum += wave[s];
    EXPECT_LE(std::abs(sum / kSampleRate), 0.04 * SquareSynth::kLevel) << "the second from sample " << from;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Speaker, Chains,
    ::testing::Values(ChainCase{"FlightOf5msTones", risingChain(37, 80, 1, 240)},
                      ChainCase{"FlickerOf5msTones", risingChain(37, 2937, 100, 240)},
                      ChainCase{"RestsBetween",
                                {{37, 240}, {0, 240}, {37, 240}, {0, 480}, {80, 1000}, {0, 100}, {440, 900}}},
                      ChainCase{"HighAndLowBackToBack", {{9000, 1321}, {37, 2000}, {4500, 77}, {61, 5000}}},
                      ChainCase{"LevelHeldLongerThanASecond", {{0.2, 2 * kSampleRate}}}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd
