// PNG files of RGBA pictures: exact pixels, 8 bits a channel. The chunk
// pieces are public so that an animated PNG can be built from them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "picture/raster.h"

namespace gourd::picture {

// A whole PNG file.
std::string encodePng(const Image& image);

// The eight bytes every PNG file starts with.
std::string_view pngSignature();
// One chunk: its length, type, data and CRC.
std::string pngChunk(std::string_view type, std::string_view data);
// The IHDR chunk's data for an RGBA image of this size.
std::string pngHeader(int width, int height);
// The image's rows, each with filter byte 0, compressed for IDAT (or fdAT).
std::string compressedRows(const Image& image);
// A 32-bit number in PNG's byte order (most significant first).
std::string bigEndian32(std::uint32_t value);

}  // namespace gourd::picture
