// The video drivers and the sentence that names the display.
#include "frontends/window/video_choice.h"

#include <cstdlib>
#include <string_view>

#include "core/printable.h"

namespace gourd::window {

namespace {

// Builds the list of SDL drivers to try and the sentence for their failure side by side, from the
// values of the environment variables. Each display that is named adds to the sentence, but a
// Wayland one adds a driver only if its socket can be located. X11 comes first when both are
// possible, and an empty variable counts as unset.
constexpr std::string_view kCannotOpen = "it cannot open its window";

bool given(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

bool displayAvailable() {
  return given(std::getenv("DISPLAY")) || given(std::getenv("WAYLAND_DISPLAY")) ||
         given(std::getenv("SDL_VIDEODRIVER"));
}

VideoChoice chooseVideo(const char* display, const char* waylandDisplay, const char* runtimeDir) {
  if (!given(display) && !given(waylandDisplay))
    return {{}, std::string(kCannotOpen) + ": there is no display (DISPLAY and WAYLAND_DISPLAY are not set)."};
  VideoChoice choice;
  std::string places;
  if (given(display)) {
    choice.drivers = "x11";
    places = " on the display " + inQuotes(display) + " that DISPLAY names";
  }
  if (given(waylandDisplay)) {
    places +=
        std::string(places.empty() ? " on " : ", nor on ") + inQuotes(waylandDisplay) + " that WAYLAND_DISPLAY names";
    // An absolute path needs no runtime directory. With only "wayland-0" given and no directory,
    // drivers stays empty and the sentence says why.
    if (*waylandDisplay == '/' || given(runtimeDir)) {
      choice.drivers += choice.drivers.empty() ? "wayland" : ",wayland";
    } else {
      places += ", since XDG_RUNTIME_DIR is not set";
    }
  }
  choice.failure = std::string(kCannotOpen) + places + ".";
  return choice;
}

}  // namespace gourd::window
