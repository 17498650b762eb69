// The live platform with a test backend: what is typed while the screen
// cannot be shown (a terminal too small) is dropped, not kept for when it
// can be; what is typed once it shows again counts.
#include <gtest/gtest.h>

#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"
#include "frontends/live/live_platform.h"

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

}  // namespace
}  // namespace gourd::live
