// The window front end as the program reaches it: a module of its own
// (gourd-feud-window.so, which links SDL's video and ALSA), loaded only when
// a window is asked for, so that a game in the terminal starts without SDL
// and the fifty libraries it brings. The module lies beside the program in
// the build's tree, and in the game's own library folder where it is
// installed.
#pragma once

#include <functional>

#include "core/platform.h"
#include "frontends/window/run_window.h"

// The module's one entry: runInWindow, looked up by this name.
extern "C" int gourd_feud_window(const char* program, const gourd::window::WindowOptions& options,
                                 const std::function<void(gourd::Platform&)>& body);

namespace gourd::window {

// runInWindow from the module; kExitNoWindow, with the sentence that says
// why after `program` on standard error, if the module cannot be loaded
// (SDL missing, for one).
int runInWindowModule(const char* program, const WindowOptions& options, const std::function<void(Platform&)>& body);

}  // namespace gourd::window
