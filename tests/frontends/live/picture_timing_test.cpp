// Pictures and sound at the same instant, through the live platform on
// SDL's disk driver: a test backend notes every screen it is given with the
// sample the output is at, and the file holds where each tone really
// begins. Animations of short tones with drawing between them must not let
// the sound run dry, each step must be shown with its tone (a step drawn
// again unchanged is still the same step), and no step that lasts a frame
// may be lost, also right after a silence. A step drawn in silence has no
// tone to meet: it is shown as it is drawn. After a long silence the device
// has rested, and the animation keeps to the same times.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/clock.h"
#include "core/console.h"
#include "disk_driver.h"
#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"
#include "frontends/live/live_platform.h"
#include "sound/sample_clock.h"
#include "sound/square_synth.h"
#include "support/eventually.h"
#include "support/wave.h"

namespace gourd::live {
namespace {

using testkit::firstLoud;
using testkit::longestQuietRun;

constexpr double kMaxLagSamples = 0.005 * kSampleRate;
constexpr int kStepRow = 1;   // where a step writes its number
constexpr int kBusyRow = 12;  // and the drawing around it

// Each screen the platform shows, with the output's sample at that moment,
// the step it shows (-1 for none) and how much later it came than the last
// wait before it was asked to end: a machine too busy to wake the platform
// in time, or that takes it off the processor between waking and showing,
// is no fault of the platform's.
struct Shown {
  double sample;
  int step;
  double late;
};

class NotingBackend : public Backend {
 public:
  explicit NotingBackend(AudioTimeline& audio) : audio_(audio) {}

  bool present(const Screen& screen, bool, bool) override {
    const std::string row = screen.rowText(kStepRow);
    const int step = row[0] == ' ' ? -1 : std::stoi(row);
    if (shows.empty() || shows.back().step != step)
      shows.push_back({audio_.elapsed() * kSampleRate, step, lateness() * kSampleRate});
    return true;
  }
  void service(double seconds, KeyQueue&) override {
    const auto asked = std::chrono::duration<double>(seconds);
    wakeAt_ = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(asked);
    std::this_thread::sleep_for(asked);
  }
  bool stale() const override { return false; }
  void beep() override {}

  std::vector<Shown> shows;

 private:
  double lateness() const {
    return std::max(0.0, std::chrono::duration<double>(std::chrono::steady_clock::now() - wakeAt_).count());
  }

  AudioTimeline& audio_;
  std::chrono::steady_clock::time_point wakeAt_ = std::chrono::steady_clock::now();
};

struct AnimationCase {
  const char* name;
  int tones;
  int tonesAStep;  // the step is drawn again, unchanged, for each tone
  double ticks;
  double firstHz;
  double hzPerTone;
  bool toneFirst;  // the tone is started before its step is drawn
  int busyCells;   // drawn with the step each time, at the display's pace
  double silenceFirst = 0.05;
};

void PrintTo(const AnimationCase& c, std::ostream* os) { *os << c.name; }

void drawStep(Console& con, int step, int busyCells) {
  con.moveCursor(kStepRow, 1);
  con.printText(std::to_string(step));
  con.moveCursor(kBusyRow, 1 + step % 40);
  con.printText(std::string(static_cast<std::size_t>(busyCells), '#'));
}

class Animation : public DiskAudio, public ::testing::WithParamInterface<AnimationCase> {};

TEST_P(Animation, KeepsTheSoundGoingAndShowsEveryStepWithItsTone) {
  const AnimationCase& c = GetParam();
  std::vector<double> starts;  // of the tones, on the console's clock
  std::vector<double> drawn;   // when each step was first drawn
  std::vector<Shown> shows;
  double end = 0;
  std::int64_t taken = 0;
  std::int64_t firstToneSample = 0;  // the first tone's start, of the device's samples
  bool rested = false;
  {
    AudioTimeline audio;
    ASSERT_FALSE(audio.silent()) << "the disk driver did not open";
    NotingBackend backend(audio);
    LivePlatform platform(backend, audio);
    Console con(platform);
    con.setScreenMode(9);
    // A silence first: the animation starts from nothing queued.
    platform.waitUntil(platform.elapsed() + c.silenceFirst, con.screen());
    rested = audio.resting();
    const auto draw = [&](int tone) {
      if (tone % c.tonesAStep == 0) drawn.push_back(platform.elapsed());
      drawStep(con, tone / c.tonesAStep, c.busyCells);
    };
    for (int tone = 0; tone < c.tones; ++tone) {
      if (!c.toneFirst) draw(tone);
      con.playTone(c.firstHz + c.hzPerTone * tone, c.ticks);
      starts.push_back(con.soundEnd() - toneSeconds(c.ticks));
      if (tone == 0) firstToneSample = audio.sampleAt(starts[0]);
      if (c.toneFirst) draw(tone);
    }
    end = con.soundEnd();
    platform.waitUntil(end + 0.1, con.screen());
    shows = backend.shows;
    audio.close();
    taken = audio.samplesTaken();
  }
  // The file may begin with silence the driver played before the device
  // took its first sample: the clock counts from that one.
  std::vector<std::int16_t> wave = readSamples(file_);
  ASSERT_GE(wave.size(), static_cast<std::size_t>(taken));
  wave.erase(wave.begin(), wave.end() - taken);

  // No dropout: every tone starts where the one before ends, and the output
  // never rests between the first and the last.
  const double length = toneSeconds(c.ticks);
  for (std::size_t i = 1; i < starts.size(); ++i) EXPECT_DOUBLE_EQ(starts[i], starts[i - 1] + length) << "tone " << i;
  EXPECT_EQ(rested, c.silenceFirst > 1) << "a long silence rests the device, a short one does not";
  const double on = firstLoud(wave, kHalf, 0, wave.size());
  ASSERT_GT(on, 0);
  // Where a moment's sound is in the file, and when it is heard on the
  // console's clock, in samples (a rest moves the one against the other).
  const auto fileOf = [&](double moment) { return on + static_cast<double>(toSamples(moment) - toSamples(starts[0])); };
  const auto outputOf = [&](double moment) {
    return fileOf(moment) + static_cast<double>(toSamples(starts[0]) - firstToneSample);
  };
  ASSERT_GT(static_cast<double>(wave.size()), fileOf(end));
  EXPECT_LE(longestQuietRun(wave, kHalf / 2, static_cast<std::size_t>(on) + kRing,
                            static_cast<std::size_t>(fileOf(end)) - kRing),
            2u);

  // A step goes with the first tone started after it was first drawn (or
  // with the end of the sound, when none is); the first, drawn in silence,
  // goes with its drawing.
  const bool firstInSilence = !c.toneFirst;
  const auto momentOf = [&](int step) {
    const auto tone = static_cast<std::size_t>(step * c.tonesAStep + (c.toneFirst ? 1 : 0));
    return tone < starts.size() ? starts[tone] : end;
  };
  const int steps = (c.tones + c.tonesAStep - 1) / c.tonesAStep;
  for (int step = 0; step < steps; ++step) {
    const double moment = momentOf(step);
    const double next = step + 1 < steps ? momentOf(step + 1) : end + 1;
    const auto shown = std::find_if(shows.begin(), shows.end(), [&](const Shown& s) { return s.step == step; });
    if (next - moment >= LivePlatform::kFrameSeconds) {
      EXPECT_NE(shown, shows.end()) << "step " << step << " not shown";
    }
    if (shown != shows.end()) {
      const double lag = shown->sample - (step == 0 && firstInSilence ? toSamples(drawn[0]) : outputOf(moment));
      EXPECT_GE(lag, -kMaxLagSamples) << "step " << step << " before its sound";
      EXPECT_LE(lag, kMaxLagSamples + shown->late) << "step " << step << " after its sound";
    }
  }
}

// The device is opened once the first picture is on the display (loading
// SDL beside it would slow it), not only when the first tone needs it: it
// is there, taking samples, before any tone.
TEST_F(DiskAudio, TheDeviceOpensOnceThePictureIsShownBeforeAnyTone) {
  AudioTimeline audio;
  NotingBackend backend(audio);
  LivePlatform platform(backend, audio);
  Console con(platform);
  con.printText("7");
  ASSERT_FALSE(backend.shows.empty()) << "a picture drawn in silence is shown at once";
  EXPECT_TRUE(testkit::eventually([&] {
    platform.waitUntil(platform.elapsed() + 0.01, con.screen());
    return audio.samplesTaken() > 0;
  })) << "no device opened";
}

// Tone lengths are whole 1/22 ticks: 0.1 tick is 5.0 ms, 0.36 is 20.0 ms and
// 0.4 is 22.5 ms. The flight's steps take longer to draw at the display's
// pace than their tones last; the slow flight moves on every tenth tone.
INSTANTIATE_TEST_SUITE_P(DiskDriver, Animation,
                         ::testing::Values(AnimationCase{"FlightOf5msTones", 40, 1, 0.1, 37, 1, false, 55},
                                           AnimationCase{"SlowFlightOf5msTones", 60, 10, 0.1, 37, 1, false, 20},
                                           AnimationCase{"StepsOf20ms", 16, 1, 0.36, 400, 25, false, 45},
                                           AnimationCase{"ToneThenStepOf22ms", 14, 1, 0.4, 37, 1, true, 13},
                                           AnimationCase{"StepsOf20msAfterARest", 16, 1, 0.36, 400, 25, false, 45, 1.5},
                                           AnimationCase{"ToneThenStepAfterARest", 14, 1, 0.4, 37, 1, true, 13, 1.5}),
                         [](const ::testing::TestParamInfo<AnimationCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd::live
