// The sounds of each superpower: how many tones, how long, which frequencies,
// and the notes of the tunes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/powers/powers.h"
#include "power_runs.h"
#include "support/headless_game.h"
#include "support/tune_notes.h"

namespace gourd::testkit {
namespace {

// A run of tones in a row. Their lengths repeat the `ticks` pattern; every
// frequency lies from `lowHz` to `highHz`; the first and last are given
// where they do not come from random draws.
struct ToneRun {
  int count;
  std::vector<double> ticks;
  double lowHz;
  double highHz;
  std::optional<double> firstHz;
  std::optional<double> lastHz;
};

struct SoundCase {
  const char* name;
  std::function<void(Game&)> procedure;
  std::vector<ToneRun> runs;
  std::vector<std::vector<Note>> tunes;  // each played in the foreground: the game goes on once it has sounded
  friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }
};

const SoundCase kSounds[] = {
    // C, F, F, F, a pause, C, G, E and F of octave 4 (the A of octave 2 is
    // 440 Hz) at tempo 120: an eighth lasts 0.25 s, a dotted one 0.375 s,
    // the pause a sixth of a whole note's 2 s.
    {"attractiveness",
     superpowerNamed("ATTRACTIVENESS"),
     {},
     {{{1047, 0.375},
       {1397, 0.375},
       {1397, 0.25},
       {1397, 0.375},
       {0, 2.0 / 6},
       {1047, 0.375},
       {1568, 0.375},
       {1319, 0.25},
       {1397, 0.375}}}},
    {"flatulence", superpowerNamed("FLATULENCE"), {{70, {0.4}, 37, 50, 37, 50}}, {}},
    {"frogTongue",
     superpowerNamed("FROG TONGUE"),
     {{45, {0.4}, 150, 590, 150, 590}, {6, {2}, 90, 590, 590, 90}, {1, {7}, 50, 50, 50, 50}},
     {}},
    {"lavaBreath",
     superpowerNamed("LAVA BREATH"),
     {{21, {0.4}, 50, 70, 50, 70}, {64, {0.4}, 63, 126, 63, 126}, {80, {0.6}, 1000, 2000, {}, {}}},
     {}},
    {"sugarlips",
     superpowerNamed("SUGARLIPS"),
     {{45, {0.2}, 1460, 5860, 1460, 5860}, {26, {0.3}, 1500, 4000, 1500, 4000}, {26, {0.3}, 1500, 4000, 4000, 1500}},
     {}},
    {"thirdEye", superpowerNamed("THIRD EYE"), {{480, {0.1}, 37, 3367, 37, 3367}, {16, {2}, 100, 115, 115, 100}}, {}},
    {"vampirism",
     superpowerNamed("VAMPIRISM"),
     {{431, {0.1}, 37, 80, 37, 80}},
     // Eighths at tempo 200 (0.15 s): C six times, E flat, D, D, C, C of
     // octave 2, the B below, C.
     {notesOf({262, 262, 262, 262, 262, 262, 311, 294, 294, 262, 262, 247, 262}, 0.15)}},
    {"waternose", superpowerNamed("WATERNOSE"), {{41, {0.5}, 100, 140, 100, 140}, {58, {1}, 130, 700, 130, 700}}, {}},
    {"weirdBirthmark",
     superpowerNamed("WEIRD BIRTHMARK"),
     {{32, {1}, 150, 315, 150, 315}, {62, {0.4, 1}, 150, 600, 150, 600}, {6, {1}, 50, 100, 100, 50}},
     {}},
};

class Sounds : public ::testing::TestWithParam<SoundCase> {};

TEST_P(Sounds, PlayTheirTonesAndTunes) {
  HeadlessGame g;
  std::vector<std::size_t> screensBeforeTune;
  g.onMusic = [&](const Game&) { screensBeforeTune.push_back(g.recorder.screens.size()); };
  ASSERT_TRUE(g.run(GetParam().procedure).returned);
  const std::vector<ToneCall>& tones = g.recorder.tones;
  std::size_t at = 0;
  for (const ToneRun& run : GetParam().runs) {
    ASSERT_LE(at + static_cast<std::size_t>(run.count), tones.size()) << "too few tones";
    for (int n = 0; n < run.count; ++n) {
      const ToneCall& tone = tones[at + static_cast<std::size_t>(n)];
      EXPECT_EQ(tone.ticks, run.ticks[static_cast<std::size_t>(n) % run.ticks.size()]) << "tone " << at + n;
      EXPECT_GE(tone.hz, run.lowHz) << "tone " << at + n;
      EXPECT_LE(tone.hz, run.highHz) << "tone " << at + n;
      EXPECT_EQ(tone.hz, std::round(tone.hz)) << "tone " << at + n;
    }
    if (run.firstHz) {
      EXPECT_EQ(tones[at].hz, *run.firstHz);
    }
    if (run.lastHz) {
      EXPECT_EQ(tones[at + static_cast<std::size_t>(run.count) - 1].hz, *run.lastHz);
    }
    at += static_cast<std::size_t>(run.count);
  }
  EXPECT_EQ(tones.size(), at) << "tones after the last run";
  ASSERT_EQ(g.recorder.tunes.size(), GetParam().tunes.size());
  for (std::size_t n = 0; n < GetParam().tunes.size(); ++n) {
    SCOPED_TRACE("tune " + std::to_string(n));
    const std::vector<headless::QueuedTone> sound = g.tuneSound(n);
    expectSounded(sound, GetParam().tunes[n]);
    if (sound.empty()) continue;
    const double end = sound.back().start + sound.back().seconds;
    const std::size_t next = screensBeforeTune[n];
    const double goesOn = next < g.recorder.screens.size() ? g.recorder.screens[next].t : g.platform.elapsed();
    EXPECT_GE(goesOn, end - 1e-9) << "the game went on while the tune played";
  }
  expectNormalMusicLeft(g.console.musicSettings());
}

INSTANTIATE_TEST_SUITE_P(Superpowers, Sounds, ::testing::ValuesIn(kSounds),
                         [](const auto& info) { return std::string(info.param.name); });

// Each of the 14 hum steps is 30 flicker tones, the hum and its half.
TEST(SpaceAgeGlassesSound, HumsDownwardUnderTheFlicker) {
  HeadlessGame g;
  ASSERT_TRUE(g.run(superpowerNamed("SPACE-AGE GLASSES")).returned);
  const std::vector<ToneCall>& tones = g.recorder.tones;
  ASSERT_EQ(tones.size(), 448u);
  for (std::size_t step = 0; step < 14; ++step) {
    const std::size_t first = step * 32;
    for (std::size_t n = 0; n < 30; ++n) {
      EXPECT_EQ(tones[first + n].hz, 37.0 + 100.0 * static_cast<double>(n));
      EXPECT_EQ(tones[first + n].ticks, 0.1);
    }
    const double hum = 9000.0 - 588.0 * static_cast<double>(step);
    EXPECT_EQ(tones[first + 30].hz, hum);
    EXPECT_EQ(tones[first + 30].ticks, 0.5);
    EXPECT_EQ(tones[first + 31].hz, hum / 2);
    EXPECT_EQ(tones[first + 31].ticks, 0.8);
  }
  EXPECT_EQ(tones.back().hz, 678.0);
}

// The flight's tone is x / 10 + 27 rounded half to even: 37 and 80 sound
// at one end each, even frequencies for 11 steps and odd ones for 9.
TEST(VampirismSound, FlightTonesRoundHalvesToEven) {
  HeadlessGame g;
  ASSERT_TRUE(g.run(superpowerNamed("VAMPIRISM")).returned);
  std::map<double, int> steps;
  for (const ToneCall& tone : g.recorder.tones) ++steps[tone.hz];
  ASSERT_EQ(steps.size(), 44u);
  EXPECT_EQ(steps[37], 5);
  EXPECT_EQ(steps[80], 6);
  for (int hz = 38; hz <= 79; ++hz) EXPECT_EQ(steps[hz], hz % 2 == 0 ? 11 : 9) << hz << " Hz";
}

}  // namespace
}  // namespace gourd::testkit
