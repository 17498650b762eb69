// Footage: what a game showed and sounded, as a display and a speaker
// would give it: each screen from the moment it was shown, and every
// stretch of sound as it was finally heard. A tap between the platform and
// the console takes it down; the exports (sound, terminal cast, animated
// picture) are made from it, whatever fed the game its keys.
#pragma once

#include <vector>

#include "core/platform_filter.h"
#include "core/screen.h"

namespace gourd {

struct Frame {
  double t = 0;  // shown from here until the next frame's time
  Screen screen;
  bool cursorShown = false;  // while a line is read
};

struct SoundSpan {
  double start = 0;
  double seconds = 0;
  double hz = 0;  // 0: silence
};

struct Footage {
  std::vector<Frame> frames;  // in time order, each different from the one before
  std::vector<SoundSpan> sound;
  double end = 0;  // the last frame is shown until here

  // When the last sound stops, or the end if that is later.
  double length() const;
};

// Whether two frames look the same on a display.
bool sameView(const Frame& a, const Frame& b);

class FootageTap : public PlatformFilter {
 public:
  FootageTap(Platform& inner, Footage& footage) : PlatformFilter(inner), footage_(footage) {}

  // The game is over: its last screen stays until now.
  void finish(const Screen& screen);

  void waitUntil(double seconds, const Screen& screen) override;
  std::optional<Key> keyBefore(double seconds, const Screen& screen, WaitKind kind) override;
  void queueTone(double start, double seconds, double hz) override;
  void stopSound() override;
  void beginWait(const Screen& screen, WaitKind kind) override;
  Key nextKey(const Screen& screen, WaitKind kind) override;

 private:
  void show(const Screen& screen, bool cursorShown);

  Footage& footage_;
};

}  // namespace gourd
