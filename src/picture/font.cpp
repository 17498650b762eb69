// Glyphs through FreeType: each code page 437 code by its Unicode
// character, rendered in monochrome and placed on the cell by its ascent.
#include "picture/font.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "core/cp437.h"
#include "core/error_text.h"
#include "core/printable.h"
#include "picture/free_type.h"

namespace gourd::picture {

namespace {

// The outlines sit on a grid of 100 units in a 1600-unit em.
constexpr int kPixelsPerEm = 16;
constexpr int kAscent = 11;

// A font file is a few tens of kilobytes; anything past this is no font of
// the game's, and is not read.
constexpr std::size_t kLargestFontFile = 4 << 20;

// The file's bytes, read whole; nothing, with the sentence in `error`, if
// it is not a regular file that can be read. Opened without blocking, so
// that a FIFO is refused at once instead of waiting for a writer.
std::optional<std::string> readFontFile(const std::string& file, std::string& error) {
  const std::string name = "the font " + inQuotes(file);
  const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT)
      error = name + (file == kFontFile ? std::string(" is missing; install the ") + kFontPackage + " package."
                                        : std::string(" does not exist."));
    else
      error = name + " cannot be opened (" + errorText(errno) + ").";
    return std::nullopt;
  }
  struct stat about {};
  std::string bytes;
  if (fstat(fd, &about) != 0) {
    error = name + " cannot be read (" + errorText(errno) + ").";
  } else if (S_ISDIR(about.st_mode)) {
    error = name + " is a directory, not a font file.";
  } else if (!S_ISREG(about.st_mode)) {
    error = name + " is not a regular file (a pipe or a device), so it cannot be a font.";
  } else if (about.st_size == 0) {
    error = name + " is an empty file.";
  } else if (static_cast<std::uintmax_t>(about.st_size) > kLargestFontFile) {
    error = name + " is too large to be a font of the game's (over " + std::to_string(kLargestFontFile >> 20) + " MB).";
  } else {
    bytes.resize(static_cast<std::size_t>(about.st_size));
    std::size_t done = 0;
    int readError = 0;
    while (done < bytes.size() && readError == 0) {
      const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno != EINTR) readError = errno;
      if (n == 0) readError = EIO;  // it grew shorter while read
      if (n > 0) done += static_cast<std::size_t>(n);
    }
    if (readError != 0) error = name + " cannot be read (" + errorText(readError) + ").";
  }
  close(fd);
  if (!error.empty()) return std::nullopt;
  return bytes;
}

// FreeType over the file's bytes, which it reads in place.
class FreeType {
 public:
  FreeType(const FreeTypeCalls& calls, std::string bytes) : ft_(calls), bytes_(std::move(bytes)) {
    ok_ = ft_.initFreeType(&library_) == 0;
  }
  ~FreeType() {
    if (face_) ft_.doneFace(face_);
    if (ok_) ft_.doneFreeType(library_);
  }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;

  bool open() {
    return ok_ &&
           ft_.newMemoryFace(library_, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                             static_cast<FT_Long>(bytes_.size()), 0, &face_) == 0 &&
           ft_.setPixelSizes(face_, 0, kPixelsPerEm) == 0;
  }
  const FreeTypeCalls& calls() const { return ft_; }
  FT_Face face() const { return face_; }

 private:
  const FreeTypeCalls& ft_;
  std::string bytes_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

// The cell the face's characters take at the size they are drawn at: what
// sets an 8 x 14 font apart from the 8 x 16 and 9 x 14 ones.
std::string cellOf(FT_Face face) {
  const FT_Size_Metrics& m = face->size->metrics;
  return std::to_string(m.max_advance >> 6) + " x " + std::to_string((m.ascender - m.descender) >> 6);
}

bool bitOf(const FT_Bitmap& bitmap, int row, int column) {
  const unsigned char byte = bitmap.buffer[row * bitmap.pitch + column / 8];
  return (byte >> (7 - column % 8)) & 1;
}

// False if the font has no glyph for `c`, or one that does not fit a cell.
bool render(const FreeType& freeType, char32_t c, Glyph& glyph) {
  glyph = {};
  if (c == U' ' || c == U'\u00A0') return true;
  const FT_Face face = freeType.face();
  const FT_UInt index = freeType.calls().getCharIndex(face, c);
  if (index == 0 || freeType.calls().loadGlyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    const int y = kAscent - slot->bitmap_top + row;
    for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
      if (!bitOf(bitmap, row, column)) continue;
      const int x = slot->bitmap_left + column;
      if (y < 0 || y >= kCellHeight || x < 0 || x >= kCellWidth) return false;
      glyph[static_cast<std::size_t>(y)] |= static_cast<std::uint8_t>(0x80 >> x);
    }
  }
  return true;
}

}  // namespace

std::optional<Font> loadFont(const std::string& file, std::string& error) {
  std::optional<std::string> bytes = readFontFile(file, error);
  if (!bytes) return std::nullopt;
  const FreeTypeCalls* calls = freeTypeCalls(error);
  if (!calls) return std::nullopt;
  FreeType freeType(*calls, std::move(*bytes));
  if (!freeType.open()) {
    error = "the file " + inQuotes(file) + " is not a font.";
    return std::nullopt;
  }
  const std::string needed = std::to_string(kCellWidth) + " x " + std::to_string(kCellHeight);
  if (!FT_IS_FIXED_WIDTH(freeType.face())) {
    error =
        "the font " + inQuotes(file) + " has characters of many widths, not the " + needed + " cells the game draws.";
    return std::nullopt;
  }
  if (const std::string cell = cellOf(freeType.face()); cell != needed) {
    error =
        "the font " + inQuotes(file) + " has characters of " + cell + " pixels, not the " + needed + " the game draws.";
    return std::nullopt;
  }
  Font font;
  for (int code = 0; code < 256; ++code) {
    if (!render(freeType, kCp437Glyphs[static_cast<std::size_t>(code)], font.glyphs[static_cast<std::size_t>(code)])) {
      error = "the font " + inQuotes(file) + " lacks the glyph of code " + std::to_string(code) +
              " or draws it outside its cell.";
      return std::nullopt;
    }
  }
  return font;
}

}  // namespace gourd::picture
