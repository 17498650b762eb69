// Finding the window's module and handing it the game.
#include "frontends/window/window_module.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include "core/loaded_library.h"

namespace gourd::window {

namespace {

// Both from the build.
constexpr const char* kModuleFile = GOURD_WINDOW_MODULE;
constexpr const char* kInstalledFromProgram = GOURD_WINDOW_MODULE_FROM_PROGRAM;

// Beside the program, where the build leaves it; else where the package
// puts it, from the program's folder. Never from the current folder: the
// program's own file is where it looks, or nowhere.
std::optional<std::filesystem::path> modulePath(std::string& error) {
  std::error_code failure;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failure);
  if (failure) {
    error = "its own file cannot be found to load the window's module beside it (" + failure.message() + ")";
    return std::nullopt;
  }
  const std::filesystem::path beside = program.parent_path() / kModuleFile;
  if (std::filesystem::exists(beside, failure)) return beside;
  return (program.parent_path() / kInstalledFromProgram / kModuleFile).lexically_normal();
}

}  // namespace

int runInWindowModule(const char* program, const WindowOptions& options, const std::function<void(Platform&)>& body) {
  std::string error;
  if (const std::optional<std::filesystem::path> path = modulePath(error)) {
    LoadedLibrary module(path->string());
    decltype(&gourd_feud_window) run = nullptr;
    if (module.take(run, "gourd_feud_window")) return run(program, options, body);
    error = module.error();
  }
  std::cerr << program << ": it cannot open its window (" << error << ").\n";
  return kExitNoWindow;
}

}  // namespace gourd::window
