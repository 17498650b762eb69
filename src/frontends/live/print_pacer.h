// The display's own speed: printing costs time, as on an early-1990s PC's
// screen, so a flood of text is seen to flood. Plain bookkeeping on a clock
// the caller reads.
#pragma once

#include <algorithm>

namespace gourd::live {

class PrintPacer {
 public:
  static constexpr double kSecondsPerCell = 100e-6;
  // Waiting for less than this is left for later: short sleeps cost more
  // than they keep.
  static constexpr double kSmallestPause = 0.002;
  // A pause that ran long is made good by the next prints, up to this much;
  // a display left idle longer starts afresh.
  static constexpr double kCredit = 0.02;

  // `cells` were printed at `now`. Returns until when the caller should
  // pause, or `now` when it need not.
  double printed(int cells, double now) {
    if (busyUntil_ < now - kCredit) busyUntil_ = now - kCredit;
    busyUntil_ += cells * kSecondsPerCell;
    return busyUntil_ - now >= kSmallestPause ? busyUntil_ : now;
  }
  // What is still owed after `then` is let off: the caller did not wait.
  void forgiveAfter(double then) { busyUntil_ = std::min(busyUntil_, then); }

 private:
  double busyUntil_ = 0;
};

}  // namespace gourd::live
