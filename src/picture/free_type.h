// The FreeType calls the font reader makes, taken from FreeType loaded when
// a font is first read: the terminal's game reads none, and starts without
// FreeType and the libraries it brings.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

namespace gourd::picture {

struct FreeTypeCalls {
  decltype(&FT_Init_FreeType) initFreeType;
  decltype(&FT_Done_FreeType) doneFreeType;
  decltype(&FT_New_Memory_Face) newMemoryFace;
  decltype(&FT_Done_Face) doneFace;
  decltype(&FT_Set_Pixel_Sizes) setPixelSizes;
  decltype(&FT_Get_Char_Index) getCharIndex;
  decltype(&FT_Load_Glyph) loadGlyph;
};

// The calls, FreeType being loaded the first time (from any thread); null
// when it cannot be, with the one sentence that says why in `error`.
const FreeTypeCalls* freeTypeCalls(std::string& error);

}  // namespace gourd::picture
