// Running a console program in the terminal: set up, run, and on every way
// out put the terminal back before anything is said on standard error.
#pragma once

#include <functional>

#include "core/platform.h"

namespace gourd::terminal {

// The exit status of a terminal that cannot be used.
inline constexpr int kExitNoTerminal = 1;

// Runs `body` on this process's terminal with sound at `volume` (0 to 1), handing it the
// platform to put its console on (and what it wants between the two: a
// recorder, a playback), and returns the exit status: that of the
// ProgramEnd that ended it, 128 + N for a signal N that asked it to end,
// kExitNoTerminal if the terminal cannot be used or the game cannot be set
// up on it (said in one sentence on standard error, after `program`). A
// terminal that could not be put back is said too, and a clean end then
// gives kExitNoTerminal.
int runOnTerminal(const char* program, double volume, const std::function<void(Platform&)>& body);

}  // namespace gourd::terminal
