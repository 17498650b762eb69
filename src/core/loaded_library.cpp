// Libraries opened with the dynamic loader.
#include "core/loaded_library.h"

#include <dlfcn.h>

#include "core/printable.h"

namespace gourd {

namespace {

// What the loader said of its last failure, fit to print.
std::string loaderError() {
  const char* said = dlerror();
  return said ? printable(said) : "the dynamic loader gave no reason";
}

}  // namespace

// Every symbol is bound now, so that a library too old for the game fails
// here rather than in the middle of it.
LoadedLibrary::LoadedLibrary(const std::string& file) : handle_(dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
  if (!handle_) error_ = loaderError();
}

void* LoadedLibrary::symbol(const char* name) {
  if (!handle_) return nullptr;
  dlerror();
  void* found = dlsym(handle_, name);
  if (!found) error_ = loaderError();
  return found;
}

}  // namespace gourd
