// Frames and the blink phases between them.
#include "tools/replay/looks.h"

#include <cmath>
#include <cstdint>

#include "core/palette.h"

namespace gourd::replay {

std::vector<Look> looks(const Footage& footage) {
  std::vector<Look> all;
  const auto& frames = footage.frames;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& frame = frames[i];
    all.push_back({frame.t, &frame, blinkShownAt(frame.t)});
    if (!frame.screen.blinking()) continue;
    const double until = i + 1 < frames.size() ? frames[i + 1].t : footage.end;
    // Counted in whole phases, so that no sum of quarters drifts.
    for (auto step = static_cast<std::int64_t>(std::floor(frame.t / kBlinkPhaseSeconds)) + 1;; ++step) {
      const double phase = static_cast<double>(step) * kBlinkPhaseSeconds;
      if (phase >= until) break;
      all.push_back({phase, &frame, blinkShownAt(phase)});
    }
  }
  return all;
}

}  // namespace gourd::replay
