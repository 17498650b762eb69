// A shared library opened while the program runs, and the functions taken
// from it: what only some ways of playing need (SDL's sound, FreeType's
// glyphs, the window) is loaded when first needed, so that a program that
// never needs it starts without it and the dozens of libraries it brings.
#pragma once

#include <string>

namespace gourd {

class LoadedLibrary {
 public:
  // Opens `file` (a library's name, which the system looks up, or a path);
  // loaded() says whether it could be, and error() why not. The library
  // stays until the process ends: those loaded this way keep threads and
  // state that must not be unloaded under them.
  explicit LoadedLibrary(const std::string& file);
  LoadedLibrary(const LoadedLibrary&) = delete;
  LoadedLibrary& operator=(const LoadedLibrary&) = delete;

  bool loaded() const { return handle_ != nullptr; }
  // The system's sentence (printable) for what failed last.
  const std::string& error() const { return error_; }

  // The function called `name`, of the type declared for it; false, with
  // the reason in error(), if the library is not loaded or lacks it.
  template <class Function>
  bool take(Function*& function, const char* name) {
    function = reinterpret_cast<Function*>(symbol(name));
    return function != nullptr;
  }

 private:
  void* symbol(const char* name);

  void* handle_ = nullptr;
  std::string error_;
};

}  // namespace gourd
