// The live platform with a test backend: what is typed while the screen
// cannot be shown (a terminal too small) is dropped, not kept for when it
// can be; what is typed once it shows again counts. And the run that every
// front end shares.
#include <gtest/gtest.h>

#include <optional>

#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"
#include "frontends/live/live_platform.h"
#include "frontends/live/run_live.h"

namespace gourd::live {
namespace {

class NoSound : public ToneSink {
 public:
  void tone(double, double, double) override {}
  void stop(double) override {}
};

// Cannot show the screen for its first few presents; types a key each
// time it is serviced: 'x' while the screen is not shown, 'y' after.
class HiddenAtFirst : public Backend {
 public:
  explicit HiddenAtFirst(int hiddenPresents) : hidden_(hiddenPresents) {}
  bool present(const Screen&, bool, bool) override {
    if (hidden_ == 0) return true;
    --hidden_;
    return false;
  }
  void service(double, KeyQueue& keys) override {
    if (!keys.offer(Key::character(hidden_ > 0 ? 'x' : 'y'))) ++beeps;
  }
  bool stale() const override { return false; }
  void beep() override { ++beeps; }

  int beeps = 0;

 private:
  int hidden_;
};

TEST(LivePlatform, KeysTypedWhileTheScreenCannotBeShownAreDroppedSilently) {
  NoSound sound;
  AudioTimeline audio(sound);
  HiddenAtFirst backend(40);
  LivePlatform platform(backend, audio);
  Screen screen;
  platform.beginWait(screen, WaitKind::line);
  EXPECT_EQ(platform.nextKey(screen, WaitKind::line), Key::character('y'));
  EXPECT_EQ(backend.beeps, 0);
}

// The shared run: the body gets a platform over the backend made for the
// run's timeline, and what ends the body ends the run.
TEST(RunLive, RunsTheBodyOnAPlatformOverTheBackendItMade) {
  NoSound sound;
  std::optional<HiddenAtFirst> backend;
  AudioTimeline* timeline = nullptr;
  LiveSetup setup;
  setup.sink = &sound;
  setup.startTimeOfDay = 3600;
  const auto end = runLive(
      setup,
      [&](AudioTimeline& audio) -> Backend& {
        timeline = &audio;
        return backend.emplace(0);
      },
      [&](Platform& platform) {
        EXPECT_TRUE(timeline != nullptr && timeline->silent());
        EXPECT_EQ(platform.startTimeOfDay(), 3600);
        Screen screen;
        platform.beginWait(screen, WaitKind::key);
        EXPECT_EQ(platform.nextKey(screen, WaitKind::key), Key::character('y'));
        throw ProgramEnd{7, "over"};
      });
  ASSERT_TRUE(end.has_value());
  EXPECT_EQ(end->status, 7);
  EXPECT_EQ(end->reason, "over");
}

}  // namespace
}  // namespace gourd::live
