// PNG through zlib: one IDAT of filter-0 rows, compressed at the best level.
#include "picture/png.h"

#include <zlib.h>

#include <stdexcept>

namespace gourd::picture {

namespace {

// Builds a PNG in memory as a string: encodePng joins the signature and the IHDR, IDAT and IEND
// chunks in that order. pngChunk frames whatever data it is given, while pngHeader and
// compressedRows make the data for the first two. The header's depth and colour type must agree
// with the four bytes a pixel that compressedRows packs.
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;

}  // namespace

std::string_view pngSignature() { return {"\x89PNG\r\n\x1a\n", 8}; }

std::string bigEndian32(std::uint32_t value) {
  // Each cast keeps the low 8 bits of the shifted value, so 640 gives the bytes 0, 0, 2, 128.
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::string pngChunk(std::string_view type, std::string_view data) {
  std::string body(type);
  body += data;
  // The CRC covers the type and the data but not the length, which counts the data alone. Empty
  // data, as for IEND, still gives a 12-byte chunk.
  const auto crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
  return bigEndian32(static_cast<std::uint32_t>(data.size())) + body + bigEndian32(static_cast<std::uint32_t>(crc));
}

std::string pngHeader(int width, int height) {
  std::string data = bigEndian32(static_cast<std::uint32_t>(width)) + bigEndian32(static_cast<std::uint32_t>(height));
  data += static_cast<char>(kBitDepth);
  data += static_cast<char>(kColourTypeRgba);
  data += std::string(3, '\0');  // deflate, adaptive filtering, no interlace
  return data;
}

std::string compressedRows(const Image& image) {
  const auto rowBytes = static_cast<std::size_t>(image.width * kBytesPerPixel);
  std::string raw;
  raw.reserve(static_cast<std::size_t>(image.height) * (rowBytes + 1));
  for (int y = 0; y < image.height; ++y) {
    raw += '\0';
    raw.append(reinterpret_cast<const char*>(&image.rgba[static_cast<std::size_t>(y) * rowBytes]), rowBytes);
  }
  // size goes in as the room available, the worst case for this input, and compress2 sets it to
  // the bytes written; the resize below then cuts off the unused tail.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::string out(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("the picture could not be compressed");
  out.resize(size);
  return out;
}

std::string encodePng(const Image& image) {
  std::string file(pngSignature());
  file += pngChunk("IHDR", pngHeader(image.width, image.height));
  file += pngChunk("IDAT", compressedRows(image));
  file += pngChunk("IEND", {});
  return file;
}

}  // namespace gourd::picture
