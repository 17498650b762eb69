// The sound timeline through SDL's disk audio driver, which writes exactly
// the samples the device was given: the console's tones must be there with
// their pitch, their length to the sample and no gap between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <numbers>
#include <ostream>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/console.h"
#include "disk_driver.h"
#include "frontends/live/audio_timeline.h"
#include "sound/sample_clock.h"
#include "support/wave.h"

namespace gourd::live {
namespace {

using testkit::amplitudeAt;
using testkit::firstLoud;
using testkit::frequency;
using testkit::lastLoud;
using testkit::longestQuietRun;

// The console on the audio timeline alone: no screen, no keys.
class SoundOnlyPlatform : public Platform {
 public:
  explicit SoundOnlyPlatform(AudioTimeline& audio) : audio_(audio) {}
  double startTimeOfDay() override { return 0; }
  double elapsed() override { return audio_.elapsed(); }
  double toneLead() override { return audio_.toneLead(); }
  void waitUntil(double seconds, const Screen&) override {
    while (audio_.elapsed() < seconds) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void queueTone(double start, double seconds, double hz) override { audio_.queueTone(start, seconds, hz); }
  void stopSound() override { audio_.stopSound(); }
  void beginWait(const Screen&, WaitKind) override { FAIL() << "no keys here"; }
  Key nextKey(const Screen&, WaitKind) override { return {}; }
  void drew(const Screen&, int) override {}
  void beep() override {}

 private:
  AudioTimeline& audio_;
};

struct ToneStep {
  double hz;
  double ticks;
};

// A rest, then a run of tones back to back, a rest and a last tone.
constexpr ToneStep kOpening[] = {{440, 7}, {1000, 3.3}, {0, 2}, {2500, 1}};
constexpr double kQuickTicks = 0.3;
constexpr int kQuickTones = 30;

TEST_F(DiskAudio, TonesHaveTheirPitchAndLengthAndJoinWithoutGaps) {
  std::vector<double> starts;  // on the console's time
  double end = 0;
  {
    AudioTimeline audio;
    ASSERT_FALSE(audio.silent()) << "the disk driver did not open";
    SoundOnlyPlatform platform(audio);
    Console con(platform);
    for (const ToneStep& t : kOpening) {
      con.playTone(t.hz, t.ticks);
      starts.push_back(con.soundEnd() - toneSeconds(t.ticks));
    }
    for (int i = 0; i < kQuickTones; ++i) {
      con.playTone(i % 2 == 0 ? 700 : 1100, kQuickTicks);
      starts.push_back(con.soundEnd() - toneSeconds(kQuickTicks));
    }
    end = con.soundEnd();
    platform.waitUntil(end + 0.1, con.screen());
  }
  starts.push_back(end);
  const std::vector<std::int16_t> wave = readSamples(file_);
  ASSERT_GT(wave.size(), static_cast<std::size_t>(toSamples(end)));

  // Every place is measured from the start of the first tone.
  const double on = firstLoud(wave, kHalf, 0, wave.size());
  ASSERT_GT(on, 0);
  const auto placeOf = [&](std::size_t step) {
    return on + static_cast<double>(toSamples(starts[step]) - toSamples(starts[0]));
  };
  const auto at = [](double place) { return static_cast<std::size_t>(place); };

  // The first two tones: one stretch of sound, each at its pitch.
  const double firstRunEnd = lastLoud(wave, kHalf, at(on), at(placeOf(2)) + kRing);
  EXPECT_NEAR(firstRunEnd, placeOf(2), 0.5);
  EXPECT_NEAR(firstRunEnd - on, (toneSeconds(7) + toneSeconds(3.3)) * kSampleRate, 1.0);
  EXPECT_LE(longestQuietRun(wave, kHalf / 2, at(on) + 1, at(firstRunEnd) - 1), 2u);
  EXPECT_NEAR(frequency(wave, at(on) + kRing, at(placeOf(1)) - kRing, kSampleRate), 440, 1.0);
  EXPECT_NEAR(frequency(wave, at(placeOf(1)) + kRing, at(placeOf(2)) - kRing, kSampleRate), 1000, 1.0);

  // The rest, then the third tone.
  EXPECT_EQ(longestQuietRun(wave, 1, at(placeOf(2)) + kRing, at(placeOf(3)) - kRing),
            at(placeOf(3)) - kRing - (at(placeOf(2)) + kRing));
  const double third = firstLoud(wave, kHalf, at(placeOf(2)) + kRing, wave.size());
  EXPECT_NEAR(third, placeOf(3), 0.5);
  EXPECT_NEAR(frequency(wave, at(placeOf(3)) + kRing, at(placeOf(4)) - kRing, kSampleRate), 2500, 1.0);

  // Thirty quick tones handed over one by one while the earlier ones play:
  // still no gap, and the whole run ends where the sum of its lengths says.
  const std::size_t last = starts.size() - 1;
  EXPECT_LE(longestQuietRun(wave, kHalf / 2, at(third) + 1, at(placeOf(last)) - 1), 2u);
  EXPECT_NEAR(lastLoud(wave, kHalf, at(third), wave.size()), placeOf(last), 0.5);
  for (std::size_t step = 4; step < last; ++step)
    EXPECT_NEAR(frequency(wave, at(placeOf(step)) + kRing, at(placeOf(step + 1)) - kRing, kSampleRate),
                step % 2 == 0 ? 700 : 1100, 1.0)
        << "quick tone " << step - 4;
}

// The device is opened beside the start: a tone queued at once waits for
// it with the clock standing still, and comes whole at its pitch (had the
// clock run on while SDL was loaded, its start would be past and cut off).
TEST_F(DiskAudio, AToneQueuedWhileTheDeviceOpensComesWhole) {
  {
    AudioTimeline audio;
    SoundOnlyPlatform platform(audio);
    Console con(platform);
    con.playTone(440, 2);
    ASSERT_FALSE(audio.silent()) << "the disk driver did not open";
    platform.waitUntil(con.soundEnd() + 0.1, con.screen());
  }
  const std::vector<std::int16_t> wave = readSamples(file_);
  const double on = firstLoud(wave, kHalf, 0, wave.size());
  ASSERT_GT(on, 0);
  const double length = toneSeconds(2) * kSampleRate;
  const auto at = [](double place) { return static_cast<std::size_t>(place); };
  EXPECT_NEAR(lastLoud(wave, kHalf, at(on), wave.size()) - on, length, 1.0);
  EXPECT_NEAR(frequency(wave, at(on) + kRing, at(on + length) - kRing, kSampleRate), 440, 1.0);
}

TEST_F(DiskAudio, StopSoundCutsTheQueuedTones) {
  {
    AudioTimeline audio;
    ASSERT_FALSE(audio.silent());
    SoundOnlyPlatform platform(audio);
    Console con(platform);
    con.playTone(500, 18.2);
    con.playTone(800, 18.2);
    platform.waitUntil(0.2, con.screen());
    con.playTone(0, 0);
    platform.waitUntil(0.5, con.screen());
  }
  const std::vector<std::int16_t> wave = readSamples(file_);
  const double on = firstLoud(wave, kHalf, 0, wave.size());
  const double off = lastLoud(wave, kHalf, 0, wave.size());
  ASSERT_GT(on, 0);
  // Of two seconds of sound, a little over the 0.2 s before the stop is left.
  EXPECT_LT(off - on, 0.3 * kSampleRate);
}

// At rest the device takes no samples; the tone that wakes it comes whole,
// after exact silence (no click), and the clock went on meanwhile.
TEST_F(DiskAudio, RestsWhenQuietAndWakesForTheNextToneWhole) {
  constexpr double kRestWait = 5;  // generous: the device rests within a second
  double restedFor = 0;
  std::int64_t takenAtRest = 0;
  std::int64_t takenLater = 0;
  {
    AudioTimeline audio;
    ASSERT_FALSE(audio.silent());
    SoundOnlyPlatform platform(audio);
    Console con(platform);
    con.playTone(440, 2);
    const double quietFrom = con.soundEnd();
    while (!audio.resting() && platform.elapsed() < quietFrom + kRestWait)
      platform.waitUntil(platform.elapsed() + 0.01, con.screen());
    ASSERT_TRUE(audio.resting());
    takenAtRest = audio.samplesTaken();
    platform.waitUntil(platform.elapsed() + 0.3, con.screen());
    takenLater = audio.samplesTaken();
    EXPECT_TRUE(audio.resting());
    const double before = platform.elapsed();
    con.playTone(880, 2);
    EXPECT_FALSE(audio.resting());
    restedFor = before - quietFrom;
    platform.waitUntil(con.soundEnd() + 0.1, con.screen());
  }
  EXPECT_GT(restedFor, 0.3);
  // The device may finish the block it was playing as the rest begins.
  EXPECT_LE(takenLater - takenAtRest, 1024);
  const std::vector<std::int16_t> wave = readSamples(file_);
  const double first = firstLoud(wave, kHalf, 0, wave.size());
  const double firstEnd = lastLoud(wave, kHalf, 0, static_cast<std::size_t>(first) + kSampleRate / 4);
  const double second = firstLoud(wave, kHalf, static_cast<std::size_t>(firstEnd) + kRing, wave.size());
  ASSERT_GT(first, 0);
  ASSERT_GT(second, firstEnd);
  const auto at = [](double place) { return static_cast<std::size_t>(place); };
  EXPECT_EQ(longestQuietRun(wave, 1, at(firstEnd) + kRing, at(second) - kRing),
            at(second) - kRing - at(firstEnd) - kRing);
  const double length = toneSeconds(2) * kSampleRate;
  EXPECT_NEAR(lastLoud(wave, kHalf, at(second), wave.size()) - second, length, 1.0);
  EXPECT_NEAR(frequency(wave, at(second) + kRing, at(second + length) - kRing, kSampleRate), 880, 1.0);
}

struct LevelCase {
  const char* name;
  double volume;
  bool muted;
  double level;  // of the tones' amplitude
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class Level : public DiskAudio, public ::testing::WithParamInterface<LevelCase> {};

// The volume scales the sound; the mute silences it whatever the volume.
TEST_P(Level, ScalesTheTones) {
  const LevelCase& c = GetParam();
  {
    AudioTimeline audio;
    ASSERT_FALSE(audio.silent());
    audio.setVolume(c.volume);
    audio.setMuted(c.muted);
    EXPECT_EQ(audio.muted(), c.muted);
    SoundOnlyPlatform platform(audio);
    Console con(platform);
    con.playTone(440, 4);
    platform.waitUntil(con.soundEnd() + 0.05, con.screen());
  }
  const std::vector<std::int16_t> wave = readSamples(file_);
  if (c.level == 0) {
    EXPECT_EQ(std::count(wave.begin(), wave.end(), 0), static_cast<std::ptrdiff_t>(wave.size()));
    return;
  }
  // The fundamental of a square wave of level L has the amplitude 4L / pi.
  const auto on = static_cast<std::size_t>(firstLoud(wave, SquareSynth::kLevel * c.level / 2, 0, wave.size()));
  ASSERT_GT(on, 0u);
  const double fundamental = amplitudeAt(wave, 440, on + kSampleRate / 100, on + kSampleRate / 5, kSampleRate);
  EXPECT_NEAR(fundamental / (4 * SquareSynth::kLevel / std::numbers::pi), c.level, 0.03);
}

INSTANTIATE_TEST_SUITE_P(DiskDriver, Level,
                         ::testing::Values(LevelCase{"Full", 1, false, 1}, LevelCase{"Half", 0.5, false, 0.5},
                                           LevelCase{"Zero", 0, false, 0}, LevelCase{"Muted", 1, true, 0},
                                           LevelCase{"AboveFullIsFull", 3, false, 1}),
                         [](const ::testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST(SilentAudio, KeepsThePaceOnTheSystemClockWithoutADevice) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  AudioTimeline audio;
  EXPECT_TRUE(audio.silent());
  SoundOnlyPlatform platform(audio);
  Console con(platform);
  con.playTone(440, 1);
  con.playTone(440, 1);
  // The second call returns as the first tone ends.
  EXPECT_GE(platform.elapsed(), toneSeconds(1) - audio.toneLead());
  con.playTone(0, 0);
}

}  // namespace
}  // namespace gourd::live
