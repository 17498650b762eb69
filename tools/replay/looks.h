// What a display shows of footage, look by look: each frame from its time,
// and while a frame with blinking colours is shown, the same frame again at
// every change of their phase. The casts and the animated pictures are
// made of looks.
#pragma once

#include <vector>

#include "record/footage.h"

namespace gourd::replay {

struct Look {
  double t = 0;
  const Frame* frame = nullptr;
  bool blinkShown = true;
};

std::vector<Look> looks(const Footage& footage);

}  // namespace gourd::replay
