// Footage as an asciicast (version 2) file, the format that terminal-session
// players read: a header line for an 80 x 25 terminal, then one event a
// line, each frame's terminal painting at its time, and the blinking
// colours' changes while a frame is shown.
#pragma once

#include <ostream>

#include "record/footage.h"

namespace gourd::replay {

void writeCast(std::ostream& out, const Footage& footage);

}  // namespace gourd::replay
