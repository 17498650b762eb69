// Running a console program in a window of its own: the font first, then
// the window, the sound and the game; closing the window ends it.
#pragma once

#include <functional>
#include <string>

#include "core/platform.h"
#include "frontends/window/window_display.h"
#include "picture/font.h"

namespace gourd::window {

// The exit status when the font or the window cannot be had.
inline constexpr int kExitNoWindow = 1;

struct WindowOptions {
  DisplayOptions display;
  std::string fontFile = picture::kFontFile;
  double volume = 1;  // the sound's level, 0 (mute) to 1
};

// Runs `body` in a window with sound, handing it the platform to put its
// console on, and returns the exit status: that of the ProgramEnd that
// ended it (0 when the window was closed), kExitNoWindow if the font cannot
// be read or the window cannot be opened or set up (said in one sentence on
// standard error, after `program`).
int runInWindow(const char* program, const WindowOptions& options, const std::function<void(Platform&)>& body);

}  // namespace gourd::window
