// Set-up, the run and the way back.
#include "frontends/window/run_window.h"

#include <SDL.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "core/program_end.h"
#include "frontends/live/run_live.h"
#include "frontends/live/system_failure.h"
#include "frontends/window/quiet_sound_library.h"
#include "frontends/window/video_choice.h"
#include "frontends/window/window_backend.h"

namespace gourd::window {

namespace {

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
// what they still hold) a moment before the process does. A driver asked
// for by name (tests) is SDL's to find; else only those that can reach the
// display the environment names are tried, so that SDL never falls back on
// one that shows nothing.
void startVideo() {
  // The program's signals keep their usual meaning: SDL must not take them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (isSet("SDL_VIDEODRIVER")) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      throw WindowUnusable(std::string("it cannot open its window (") + SDL_GetError() + ").");
    return;
  }
  const VideoChoice choice =
      chooseVideo(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
  if (choice.drivers.empty()) throw WindowUnusable(choice.failure);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, choice.drivers.c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw WindowUnusable(choice.failure);
}

}  // namespace

int runInWindow(const char* program, const WindowOptions& options, const std::function<void(Platform&)>& body) {
  // Standard output may be a pipe whose reader has gone: a frame's path
  // written there fails as a write, and the game plays on.
  std::signal(SIGPIPE, SIG_IGN);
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
  quietSoundLibrary();
  try {
    std::optional<WindowBackend> backend;
    const auto makeBackend = [&](live::AudioTimeline& audio) -> live::Backend& {
      return backend.emplace(*display, *font, audio, currentFolder(), program);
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
