// Writing to the terminal: all of it or, when the terminal has gone away,
// the end of the program as a hang-up would end it.
#pragma once

#include <string_view>

namespace gourd::terminal {

// The exit status when the terminal went away: that of SIGHUP.
int hangUpStatus();

// Writes all of `bytes` to `fd`, waiting while it is full. Throws
// ProgramEnd with hangUpStatus() when the terminal is gone, SystemFailure
// on any other failure.
void writeAll(int fd, std::string_view bytes);

}  // namespace gourd::terminal
