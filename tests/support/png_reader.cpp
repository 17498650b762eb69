// PNG chunks, then the rows inflated with zlib.
#include "support/png_reader.h"

#include <zlib.h>

#include <fstream>
#include <iterator>

#include "picture/png.h"

namespace gourd::testkit {

namespace {

// Turns the bytes of a PNG into an image in two passes. The first walks the chunks, taking the
// size and format from IHDR and joining the IDAT data; the second inflates that data and copies
// out the rows without their filter bytes. Anything that does not fit gives nothing.
constexpr std::size_t kChunkOverhead = 12;  // length, type, CRC
constexpr int kColourTypeRgba = 6;

// Reads four bytes, highest first: 0, 0, 1, 2 give 258. The casts keep bytes above 127 from
// turning negative.
std::uint32_t number(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(
      static_cast<unsigned char>(bytes[at]) << 24 | static_cast<unsigned char>(bytes[at + 1]) << 16 |
      static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]));
}

}  // namespace

std::optional<picture::Image> decodePng(const std::string& png) {
  if (png.compare(0, picture::pngSignature().size(), picture::pngSignature()) != 0) return std::nullopt;
  picture::Image image;
  std::string compressed;
  bool header = false;
  for (std::size_t at = picture::pngSignature().size(); at + kChunkOverhead <= png.size();) {
    const std::size_t length = number(png, at);
    // A chunk that claims more bytes than the file has left ends the reading.
    if (at + kChunkOverhead + length > png.size()) return std::nullopt;
    const std::string type = png.substr(at + 4, 4);
    const std::string data = png.substr(at + 8, length);
    if (type == "IHDR") {
      image.width = static_cast<int>(number(data, 0));
      image.height = static_cast<int>(number(data, 4));
      header = data[8] == 8 && data[9] == kColourTypeRgba;
    } else if (type == "IDAT") {
      // The IDAT chunks are pieces of one zlib stream, so they are joined before inflating.
      compressed += data;
    }
    at += kChunkOverhead + length;
  }
  if (!header) return std::nullopt;
  const std::size_t rowBytes = static_cast<std::size_t>(image.width) * picture::kBytesPerPixel;
  // Each row has one filter byte in front: 2 by 3 pixels of four bytes need 3 * (8 + 1) = 27
  // bytes.
  std::string raw(static_cast<std::size_t>(image.height) * (rowBytes + 1), '\0');
  uLongf size = raw.size();
  // Too much data makes uncompress fail; too little succeeds with a smaller size, which the second
  // test catches.
  if (uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                 compressed.size()) != Z_OK ||
      size != raw.size())
    return std::nullopt;
  image.rgba.clear();
  for (int y = 0; y < image.height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * (rowBytes + 1);
    if (raw[row] != '\0') return std::nullopt;
    image.rgba.insert(image.rgba.end(), raw.begin() + static_cast<long>(row) + 1,
                      raw.begin() + static_cast<long>(row + 1 + rowBytes));
  }
  return image;
}

std::optional<picture::Image> readPngFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return decodePng(std::string(std::istreambuf_iterator<char>(in), {}));
}

}  // namespace gourd::testkit
