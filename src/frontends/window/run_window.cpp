// Set-up, the run and the way back.
#include "frontends/window/run_window.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string_view>

#include "core/program_end.h"
#include "frontends/live/run_live.h"
#include "frontends/live/system_failure.h"
#include "frontends/window/window_backend.h"

namespace gourd::window {

namespace {

// Video drivers that show nothing: SDL falls back on them when there is no
// display, but only one asked for by name (tests) is taken.
constexpr std::array<std::string_view, 3> kUnseenDrivers = {"offscreen", "dummy", "evdev"};

constexpr const char* kNoDisplay =
    "it cannot open its window: there is no display (DISPLAY and WAYLAND_DISPLAY are not set).";

bool isSet(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

std::string currentFolder() {
  char* folder = getcwd(nullptr, 0);
  std::string path = folder ? folder : ".";
  std::free(folder);
  return path;
}

// SDL's video for the run; throws WindowUnusable. It stays up until the
// process ends: quitting it would only unload the desktop's libraries (with
// what they still hold) a moment before the process does.
void startVideo() {
  if (!displayAvailable()) throw WindowUnusable(kNoDisplay);
  // The program's signals keep their usual meaning: SDL must not take them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    throw WindowUnusable(std::string("it cannot open its window: there is no display (") + SDL_GetError() + ").");
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!isSet("SDL_VIDEODRIVER") &&
      std::find(kUnseenDrivers.begin(), kUnseenDrivers.end(), driver) != kUnseenDrivers.end())
    throw WindowUnusable(kNoDisplay);
}

}  // namespace

bool displayAvailable() { return isSet("DISPLAY") || isSet("WAYLAND_DISPLAY") || isSet("SDL_VIDEODRIVER"); }

int runInWindow(const char* program, const WindowOptions& options, const std::function<void(Platform&)>& body) {
  std::string error;
  const std::optional<picture::Font> font = picture::loadFont(options.fontFile, error);
  if (!font) {
    std::cerr << program << ": " << error << "\n";
    return kExitNoWindow;
  }
  std::optional<WindowDisplay> display;
  try {
    startVideo();
    display.emplace(options.display);
  } catch (const WindowUnusable& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return kExitNoWindow;
  }
  ProgramEnd end{kExitQuit, {}};
  try {
    std::optional<WindowBackend> backend;
    const auto makeBackend = [&](live::AudioTimeline& audio) -> live::Backend& {
      return backend.emplace(*display, *font, audio, currentFolder());
    };
    live::LiveSetup sound;
    sound.volume = options.volume;
    end = live::runLive(sound, makeBackend, body).value_or(end);
  } catch (const live::SystemFailure& failure) {
    // Only the set-up gets here: whatever the game throws, runProgram takes.
    end = {kExitNoWindow, failure.what()};
  }
  display.reset();
  if (!end.reason.empty()) std::cerr << program << ": " << end.reason << "\n";
  return end.status;
}

}  // namespace gourd::window
