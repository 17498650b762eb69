// Footage as an animated PNG: the screens through the rasteriser at their
// times, as a display at 60 frames a second would show them (a screen
// shown for less than a frame is passed over), each frame only the part
// of the picture that changed, played once.
#pragma once

#include <ostream>

#include "picture/font.h"
#include "record/footage.h"

namespace gourd::replay {

inline constexpr int kApngFramesPerSecond = 60;

void writeApng(std::ostream& out, const Footage& footage, const picture::Font& font);

}  // namespace gourd::replay
