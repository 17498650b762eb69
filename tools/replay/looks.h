// What a display shows of footage, look by look: each frame from its time,
// and while a frame with blinking colours is shown, the same frame again at
// every change of their phase. The casts and the animated pictures are
// made of looks.
#pragma once

#include <vector>

#include "record/footage.h"

namespace gourd::replay {

// Colours 16 to 31 are shown in the first half of every half second.
inline constexpr double kBlinkPhaseSeconds = 0.25;
bool blinkShownAt(double seconds);

struct Look {
  double t = 0;
  const Frame* frame = nullptr;
  bool blinkShown = true;
};

std::vector<Look> looks(const Footage& footage);

}  // namespace gourd::replay
