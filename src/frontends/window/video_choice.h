// Which of SDL's video drivers can reach the display the environment names,
// and how to say which display could not be opened. Chosen here rather than
// by SDL's own search, which tries every driver in turn and lets a library
// that cannot connect write its complaint on standard error.
#pragma once

#include <string>

namespace gourd::window {

struct VideoChoice {
  // SDL's video drivers to try, in order, as its hint takes them
  // ("x11,wayland"); empty when none can work.
  std::string drivers;
  // The sentence for the player when none of them opens.
  std::string failure;
};

// Whether a desktop is there to open a window on (or a video driver is
// named, as the tests do).
bool displayAvailable();

// For the values of DISPLAY, WAYLAND_DISPLAY and XDG_RUNTIME_DIR (null or
// empty when unset). A Wayland display named by a relative name lies in
// XDG_RUNTIME_DIR, so without that it cannot be reached.
VideoChoice chooseVideo(const char* display, const char* waylandDisplay, const char* runtimeDir);

}  // namespace gourd::window
