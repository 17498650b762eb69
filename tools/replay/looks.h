// What a display shows of footage, look by look: each frame from its time,
// and while a frame with blinking colours is shown, the same frame again at
// every change of their phase. The casts and the animated pictures are
// made of looks.
#pragma once

#include <functional>

#include "record/footage.h"

namespace gourd::replay {

struct Look {
  double t = 0;
  const Frame* frame = nullptr;
  bool blinkShown = true;
};

// The looks of `frame`, shown from its time until `until`, in order.
void looksOf(const Frame& frame, double until, const std::function<void(const Look&)>& take);

}  // namespace gourd::replay
