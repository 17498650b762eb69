// FreeType's calls from the library, loaded once.
#include "picture/free_type.h"

#include <optional>

#include "core/loaded_library.h"

namespace gourd::picture {

namespace {

// Looks up FreeType's functions by name at run time and hands out one shared table of them. load
// fills either the calls or the error, and freeTypeCalls keeps that result.
struct Loaded {
  std::optional<FreeTypeCalls> calls;
  std::string error;  // why there are none
};

Loaded load() {
  // Static, so the library object outlives this call, as the pointers taken from it must stay
  // usable.
  static LoadedLibrary library("libfreetype.so.6");
  FreeTypeCalls calls{};
  const bool whole =
      library.take(calls.initFreeType, "FT_Init_FreeType") && library.take(calls.doneFreeType, "FT_Done_FreeType") &&
      library.take(calls.newMemoryFace, "FT_New_Memory_Face") && library.take(calls.doneFace, "FT_Done_Face") &&
      library.take(calls.setPixelSizes, "FT_Set_Pixel_Sizes") &&
      library.take(calls.getCharIndex, "FT_Get_Char_Index") && library.take(calls.loadGlyph, "FT_Load_Glyph");
  if (!whole) return {std::nullopt, "fonts cannot be read without FreeType (" + library.error() + ")."};
  return {calls, {}};
}

}  // namespace

const FreeTypeCalls* freeTypeCalls(std::string& error) {
  // Initialised once even with several threads calling; a failure is kept too, and later calls
  // repeat its error without another try.
  static const Loaded loaded = load();
  if (!loaded.calls) {
    error = loaded.error;
    return nullptr;
  }
  return &*loaded.calls;
}

}  // namespace gourd::picture
