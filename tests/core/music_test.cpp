// Music strings: durations, pitches, settings kept between strings, errors.
#include <gtest/gtest.h>

#include <numeric>

#include "core/cp437.h"
#include "core/music.h"

namespace gourd {
namespace {

// Feeds short strings to parseMusic and checks the notes and settings it returns; notePitch is
// checked on its own. Settings go in as an argument and come out in the result, so one string
// affects the next only when the caller passes them on. The sum here takes sound and rest
// together, so a tune's time does not depend on how articulation splits a note.
double totalSeconds(const ParsedMusic& music) {
  return std::accumulate(music.notes.begin(), music.notes.end(), 0.0,
                         [](double sum, const MusicNote& n) { return sum + n.soundSeconds + n.restSeconds; });
}

// Eight sixteenths at tempo 200 (0.075 s each), then four thirty-seconds.
constexpr std::string_view kArpeggios = "Mf o1 l16 t200 c e- g b o2 c o1 b g e-  l32 o4 e- o3 e- o2 e- o1 e-";

TEST(Music, ALongTuneCarriesItsOctaveLengthAndTempoFromCommandToCommand) {
  const auto music = parseMusic(kArpeggios, MusicSettings{});
  ASSERT_TRUE(music);
  EXPECT_EQ(music->notes.size(), 12u);
  // A quarter at tempo 200 lasts 60 / 200 = 0.3 s, so the sixteenths give 0.6 s and the
  // thirty-seconds 0.15 s.
  EXPECT_NEAR(totalSeconds(*music), 0.75, 1e-9);
  EXPECT_EQ(music->notes.front().hz, 131);  // C of octave 1
  EXPECT_EQ(music->notes.back().hz, 156);   // E flat of octave 1
  EXPECT_EQ(music->settings.tempo, 200);
  EXPECT_EQ(music->settings.octave, 1);
  EXPECT_EQ(music->settings.length, 32);
}

struct PitchCase {
  int octave;
  int semitone;
  int hz;
};

// Semitones count from C = 0, which makes A 9. The pitch is 440 * 2^((octave - 2) + (semitone - 9)
// / 12), rounded: octave 4, semitone 3 gives 1760 * 2^-0.5 = 1244.51, so 1245.
TEST(Music, EqualTemperamentFromTheAOfOctaveTwo) {
  const PitchCase cases[] = {{2, 9, 440},   {2, 0, 262},  {3, 9, 880}, {0, 0, 65},
                             {6, 11, 7902}, {4, 3, 1245}, {0, 11, 123}};
  for (const PitchCase& c : cases) EXPECT_EQ(notePitch(c.octave, c.semitone), c.hz) << c.octave << "/" << c.semitone;
}

struct DurationCase {
  const char* text;
  double sound;
  double rest;
};

// A plain note sounds for 7/8 of its length, ms for 3/4, ml for all of it. Dots add a half, a
// quarter, then an eighth: 0.5 s becomes 0.75, 0.875, 0.9375.
TEST(Music, ArticulationLengthsAndDots) {
  // At tempo 120 a quarter note lasts 0.5 s.
  const DurationCase cases[] = {
      {"c", 0.4375, 0.0625}, {"ml c", 0.5, 0},       {"ms c", 0.375, 0.125}, {"c8", 0.21875, 0.03125},
      {"ml c.", 0.75, 0},    {"ml c..", 0.875, 0},   {"ml c...", 0.9375, 0}, {"p4", 0, 0.5},
      {"p2.", 0, 1.5},       {"t240 ml c", 0.25, 0}, {"l1 ml c", 2.0, 0},    {"ML L64 C", 0.5 / 16, 0},
  };
  for (const DurationCase& c : cases) {
    const auto music = parseMusic(c.text, MusicSettings{});
    ASSERT_TRUE(music) << c.text;
    ASSERT_EQ(music->notes.size(), 1u) << c.text;
    EXPECT_DOUBLE_EQ(music->notes[0].soundSeconds, c.sound) << c.text;
    EXPECT_DOUBLE_EQ(music->notes[0].restSeconds, c.rest) << c.text;
  }
}

TEST(Music, SharpsFlatsCaseAndBlanks) {
  const auto music = parseMusic("O2 A# a+ B- \tc#\t d-", MusicSettings{});
  ASSERT_TRUE(music);
  ASSERT_EQ(music->notes.size(), 5u);
  EXPECT_EQ(music->notes[0].hz, 466);
  EXPECT_EQ(music->notes[1].hz, 466);
  EXPECT_EQ(music->notes[2].hz, 466);
  EXPECT_EQ(music->notes[3].hz, 277);
  EXPECT_EQ(music->notes[4].hz, 277);
}

TEST(Music, SettingsCarryOverToTheNextString) {
  const auto first = parseMusic("o1 t200 l16 ms mb", MusicSettings{});
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->notes.empty());
  const auto second = parseMusic("c", first->settings);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->notes[0].hz, 131);
  EXPECT_DOUBLE_EQ(second->notes[0].soundSeconds, 0.075 * 0.75);
  EXPECT_FALSE(second->settings.foreground);
}

// A good start does not save a string: "c b# c" is refused though its first note is valid.
TEST(Music, ErrorsRejectTheWholeString) {
  const char* bad[] = {"x",  "c b# c", "e#",  "c-", "f-", "o7", "o",   "t31", "t256",         "l0", "l65", "p",
                       "p0", "p65",    "c65", "c0", "m",  "mx", "n10", "c<",  "o99999999999", ";",  "c,d"};
  for (const char* text : bad) {
    // Declared inside the loop, so a message left by an earlier text cannot pass for this one's.
    MusicError error;
    EXPECT_FALSE(parseMusic(text, MusicSettings{}, &error)) << text;
    EXPECT_FALSE(error.what.empty()) << text;
  }
}

}  // namespace
}  // namespace gourd
