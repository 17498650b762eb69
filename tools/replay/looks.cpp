// Frames and the blink phases between them.
#include "tools/replay/looks.h"

#include <cmath>
#include <cstdint>

#include "core/palette.h"

namespace gourd::replay {

void looksOf(const Frame& frame, double until, const std::function<void(const Look&)>& take) {
  take({frame.t, &frame, blinkShownAt(frame.t)});
  if (!frame.screen.blinking()) return;
  // Counted in whole phases, so that no sum of quarters drifts.
  for (auto step = static_cast<std::int64_t>(std::floor(frame.t / kBlinkPhaseSeconds)) + 1;; ++step) {
    const double phase = static_cast<double>(step) * kBlinkPhaseSeconds;
    if (phase >= until) break;
    take({phase, &frame, blinkShownAt(phase)});
  }
}

}  // namespace gourd::replay
