// Footage: what a game showed and sounded, as a display and a speaker
// would give it: each screen from the moment it was shown, and every
// stretch of sound as it was finally heard. A tap between the platform and
// the console takes it down; the exports (sound, terminal cast, animated
// picture) are made from it, whatever fed the game its keys. The frames
// can be kept, or handed on one by one as each is settled, so that an
// export of a game of any length holds only a few of them.
#pragma once

#include <deque>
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
  std::vector<Frame> frames;  // in time order, each different from the one before (unless handed on)
  std::vector<SoundSpan> sound;
  double end = 0;  // the last frame is shown until here

  // When the last sound stops, or the end if that is later.
  double length() const;
};

// Whether two frames look the same on a display.
bool sameView(const Frame& a, const Frame& b);

// Takes frames one by one, each once it is settled: shown from its time
// until `until` (the next frame's time, or the footage's end).
class FrameSink {
 public:
  virtual ~FrameSink() = default;
  virtual void frame(const Frame& frame, double until) = 0;
};

// Hands the kept frames of `footage` to `sink`, in order.
void handOn(const Footage& footage, FrameSink& sink);

class FootageTap : public PlatformFilter {
 public:
  // The frames go into `footage`, or to `frames` if given.
  FootageTap(Platform& inner, Footage& footage, FrameSink* frames = nullptr)
      : PlatformFilter(inner), footage_(footage), sink_(frames) {}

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
  // Hands on the first frame of the window.
  void settle(double until);

  Footage& footage_;
  FrameSink* sink_;
  // The last frames, which a frame shown at the same moment may still
  // replace: one is settled once two come after it.
  std::deque<Frame> recent_;
};

}  // namespace gourd
