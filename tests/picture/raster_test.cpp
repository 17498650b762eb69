// The picture: glyph cells from the fonts-pc EGA font exactly as FreeType
// rasterises it, the text colours over the background palette, both blink
// phases, the cursor, PNG files that read back pixel for pixel, and the
// files that cannot be the font.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "core/palette.h"
#include "core/screen.h"
#include "picture/font.h"
#include "picture/png.h"
#include "picture/raster.h"

namespace gourd::picture {
namespace {

// Checks font loading, drawing and PNG encoding against glyph rows, colours and messages written
// out by hand. The drawing tests set up a Screen, pass it with the shared font to rasterise and
// sample the resulting Image through pixel. font() loads that font once, on first use; if loading
// fails it records one failure and an empty Font serves from then on. The refusal tests leave the
// shared font alone and call loadFont on files that each case makes or names. The PNG test goes
// the other way round: rowsOf unpacks the encoded file, and its rows are compared with the image's
// own bytes.
const Font& font() {
  static const Font loaded = [] {
    std::string error;
    const std::optional<Font> f = loadFont(kFontFile, error);
    if (!f) ADD_FAILURE() << error;
    return f.value_or(Font{});
  }();
  return loaded;
}

Rgb pixel(const Image& image, int x, int y) {
  // Rows follow each other without padding, so the pixel's index is y * width + x, scaled to
  // bytes. Nothing checks the range: x and y must lie inside the image.
  const std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * kBytesPerPixel)];
  EXPECT_EQ(p[3], 255) << "pixels are opaque";
  return {p[0], p[1], p[2]};
}

// One byte per pixel row, top row first, with the highest bit on the left: 0x10, the first inked
// row of the A, lights only the fourth pixel from the left. Rows left out are zero, which is why
// {} stands for a blank cell.
struct GlyphCase {
  const char* name;
  std::uint8_t code;
  Glyph rows;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as the raw bytes of the struct.
void PrintTo(const GlyphCase& c, std::ostream* os) { *os << c.name; }

class Glyphs : public ::testing::TestWithParam<GlyphCase> {};

// FreeType's monochrome raster of the font at 16 pixels per em, row by row.
TEST_P(Glyphs, AreTheFontsOwnRaster) {
  const GlyphCase& c = GetParam();
  EXPECT_EQ(font().glyphs[c.code], c.rows);
}

// The two half blocks split the cell after row 7, so together they fill it without a gap or an
// overlap. In the light shade 0x11 and 0x44 alternate: lit pixels stand four apart and shift by
// two on the next row. Each name becomes part of a test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cells, Glyphs,
    ::testing::Values(
        GlyphCase{
            "FullBlock", 0xDB, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        GlyphCase{"UpperHalf", 0xDF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0}},
        GlyphCase{"LowerHalf", 0xDC, {0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        GlyphCase{
            "LightShade", 0xB0, {0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44, 0x11, 0x44}},
        GlyphCase{
            "MediumShade", 0xB1, {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA}},
        GlyphCase{
            "DarkShade", 0xB2, {0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77}},
        GlyphCase{"Smiley", 0x01, {0, 0, 0x7E, 0x81, 0xA5, 0x81, 0x81, 0xBD, 0x99, 0x81, 0x7E, 0, 0, 0}},
        GlyphCase{"LetterA", 'A', {0, 0, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0, 0, 0}},
        GlyphCase{"DescenderG", 'g', {0, 0, 0, 0, 0, 0x76, 0xCC, 0xCC, 0xCC, 0x7C, 0x0C, 0xCC, 0x78, 0}},
        GlyphCase{"Blank", ' ', {}}, GlyphCase{"CodeZeroIsBlank", 0x00, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A file that cannot be the font, made in `scratch` (or one of the system's).
struct FontRefusal {
  const char* name;
  // Runs inside the test, when scratch already exists, and returns the path to load. A case may
  // ignore scratch and name a file of the system instead.
  std::function<std::string(const std::filesystem::path& scratch)> file;
  // Searched for within the message, so it may stop early: the Device case gives only the
  // beginning of what the Fifo case spells out.
  std::string says;  // after the file's name in quotes
};

void PrintTo(const FontRefusal& c, std::ostream* os) { *os << c.name; }

class FontRefusals : public ::testing::TestWithParam<FontRefusal> {};

// Opened without blocking, a FIFO is refused at once: had the loader waited
// for a writer, the test would never end.
TEST_P(FontRefusals, SayWhatIsWrongWithTheFile) {
  const FontRefusal& c = GetParam();
  // The case's name and the process id keep cases and test runs going on at the same time out of
  // each other's files.
  const std::filesystem::path scratch =
      std::filesystem::path(::testing::TempDir()) / ("gourd-font-" + std::string(c.name) + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  const std::string file = c.file(scratch);
  // Fonts and devices of the system may be absent, which skips the case. The Missing case is known
  // by its message and goes on, since its file is meant to be absent. The check does not open the
  // file, so it cannot block on the FIFO.
  if (!std::filesystem::exists(file) && c.says != " does not exist.") GTEST_SKIP() << "no " << file << " here";
  std::string error;
  EXPECT_FALSE(loadFont(file, error));
  EXPECT_NE(error.find("'" + file + "'" + c.says), std::string::npos) << error;
  EXPECT_EQ(error.find(kFontPackage), std::string::npos) << "the package is no help here: " << error;
  std::filesystem::remove_all(scratch);
}

// The unnamed stream is destroyed at the end of its statement, so the bytes are flushed and the
// file closed before the path is returned. Empty bytes still create the file.
std::string writtenFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
  return path.string();
}

// The cases go from no file, through the wrong kind and the wrong size of file, to contents that
// are no font, and end with real fonts whose cells do not fit.
INSTANTIATE_TEST_SUITE_P(
    Files, FontRefusals,
    ::testing::Values(
        FontRefusal{"Missing", [](const auto&) { return std::string("/nonexistent/Px_IBM_EGA8.ttf"); },
                    " does not exist."},
        FontRefusal{"Directory", [](const auto& scratch) { return scratch.string(); },
                    " is a directory, not a font file."},
        FontRefusal{"Fifo",
                    [](const auto& scratch) {
                      // Nothing ever opens the writing end, so an ordinary blocking open for
                      // reading would wait here for good.
                      mkfifo((scratch / "font.ttf").c_str(), 0600);
                      return (scratch / "font.ttf").string();
                    },
                    " is not a regular file (a pipe or a device)"},
        FontRefusal{"Device", [](const auto&) { return std::string("/dev/zero"); }, " is not a regular file"},
        FontRefusal{"Empty", [](const auto& scratch) { return writtenFile(scratch / "empty.ttf", ""); },
                    " is an empty file."},
        FontRefusal{"TooLarge",
                    [](const auto& scratch) {
                      const std::filesystem::path path = scratch / "large.ttf";
                      // resize_file needs an existing file, so an empty one is made first.
                      std::ofstream(path).close();
                      // 5 << 20 is 5,242,880 bytes, past the limit of 4 MB that the message names.
                      std::filesystem::resize_file(path, 5 << 20);
                      return path.string();
                    },
                    " is too large to be a font of the game's (over 4 MB)."},
        FontRefusal{"Text", [](const auto& scratch) { return writtenFile(scratch / "font.ttf", "not a font\n"); },
                    " is not a font."},
        FontRefusal{"CutShort",
                    [](const auto& scratch) {
                      std::ifstream in(kFontFile, std::ios::binary);
                      // The first 2000 bytes are the real font's own, so a loader that looked only
                      // at the start of the file would be taken in.
                      std::string head(2000, '\0');
                      in.read(head.data(), static_cast<std::streamsize>(head.size()));
                      return writtenFile(scratch / "cut.ttf", head);
                    },
                    " is not a font."},
        FontRefusal{"EightBySixteen", [](const auto&) { return std::string("/usr/share/fonts/pc/Px_IBM_VGA8.ttf"); },
                    " has characters of 8 x 16 pixels, not the 8 x 14 the game draws."},
        FontRefusal{"NineByFourteen", [](const auto&) { return std::string("/usr/share/fonts/pc/Px_IBM_MDA.ttf"); },
                    " has characters of 9 x 14 pixels, not the 8 x 14 the game draws."},
        FontRefusal{"ManyWidths",
                    [](const auto&) { return std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"); },
                    " has characters of many widths"}),
    [](const ::testing::TestParamInfo<FontRefusal>& info) { return info.param.name; });

// Adding 16 to a text colour makes it blink: 16 + 14 is blinking yellow. The background is a
// separate number, turned into a colour by backgroundRgb.
struct ColourCase {
  int colour;
  int background;
  bool blinkShown;
  Rgb ink;  // what a full block shows
};

// A full block at row 3, column 5; everything else blank.
Image blockIn(int colour, int background, const RasterState& state) {
  Screen screen;
  screen.reset();
  screen.setBackground(background);
  screen.setForeground(colour);
  screen.moveTo(3, 5);
  screen.print(std::string(1, static_cast<char>(0xDB)));
  return rasterise(screen, state, font());
}

TEST(Raster, GlyphsShowTheirTextColourOverTheBackgroundInBothBlinkPhases) {
  const Rgb blue = backgroundRgb(1);
  const ColourCase kCases[] = {
      {15, 0, true, {0xFF, 0xFF, 0xFF}},      {13, 0, true, {0xFF, 0x55, 0xFF}},
      {6, 2, true, {0xAA, 0x55, 0x00}},       {0, 1, true, blue},         // colour 0 is invisible: the background shows
      {16 + 14, 1, true, {0xFF, 0xFF, 0x55}}, {16 + 14, 1, false, blue},  // blinking, in its hidden phase
      {16 + 4, 0, false, {0, 0, 0}},          {4, 0, false, {0xAA, 0, 0}},  // not blinking: the phase does not matter
  };
  for (const ColourCase& c : kCases) {
    // The second member of the state is the cursor, kept off so that only glyph and background can
    // colour the samples.
    const Image image = blockIn(c.colour, c.background, {c.blinkShown, false});
    // Row 3, column 5 is the cell at index 2, 4 counted from zero. With cells of 8 x 14 pixels the
    // sample is (35, 35), well inside the block.
    EXPECT_EQ(pixel(image, 4 * kCellWidth + 3, 2 * kCellHeight + 7), c.ink)
        << "colour " << c.colour << " on " << c.background << (c.blinkShown ? "" : ", hidden phase");
    EXPECT_EQ(pixel(image, 0, 0), backgroundRgb(c.background)) << "a blank shows the background";
  }
}

TEST(Raster, TheBackgroundRecoloursEveryBlankAndEveryInvisibleGlyph) {
  // 20 and 63 lie beyond the sixteen text colours, so the background cannot be looked up as if it
  // were one of them.
  for (const int background : {0, 1, 2, 20, 63}) {
    const Image image = blockIn(0, background, {});
    // The samples are the first and the last pixel of the 640 x 350 picture, both in blank cells,
    // and the top left pixel of the invisible block.
    for (const auto& [x, y] : {std::pair{0, 0}, {639, 349}, {4 * kCellWidth, 2 * kCellHeight}})
      EXPECT_EQ(pixel(image, x, y), backgroundRgb(background)) << background << " at " << x << "," << y;
  }
}

// Nothing is printed, so the yellow can come only from the foreground set last, not from a
// character in the cell. The bottom left and top right pixels of the cursor are sampled, then the
// row just above it, which must stay black.
TEST(Raster, TheCursorIsTheCellsBottomRowsInTheColourInForce) {
  Screen screen;
  screen.reset();
  screen.setForeground(14);
  screen.moveTo(10, 20);
  const int left = 19 * kCellWidth;
  const int top = 9 * kCellHeight;
  const Image with = rasterise(screen, {true, true}, font());
  const Image without = rasterise(screen, {true, false}, font());
  EXPECT_EQ(pixel(with, left, top + kCellHeight - 1), (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(pixel(with, left + 7, top + kCursorFirstRow), (Rgb{0xFF, 0xFF, 0x55}));
  EXPECT_EQ(pixel(with, left, top + kCursorFirstRow - 1), (Rgb{0, 0, 0}));
  EXPECT_EQ(pixel(without, left, top + kCellHeight - 1), (Rgb{0, 0, 0}));
}

// Drawn over the picture of another screen, an area gives the new screen's
// pixels inside it (its cursor included) and leaves every pixel outside.
TEST(Raster, AnAreaRedrawsItsCellsAndItsCursorOnly) {
  Screen before;
  before.reset();
  before.setForeground(12);
  before.moveTo(5, 1);
  // Eighty blocks fill row 5 from edge to edge, so a pixel wrongly redrawn beside the area would
  // show.
  before.print(std::string(80, static_cast<char>(0xDB)));
  Screen after = before;
  after.setForeground(10);
  after.moveTo(5, 30);
  after.print("ab");
  // Both ends are included and count from 1. "ab" takes columns 30 and 31 and leaves the cursor on
  // column 32, so the area has to reach that far.
  const CellArea area{5, 30, 5, 32};
  Image image = rasterise(before, {}, font());
  rasterise(after, {true, true}, font(), image, area);
  const Image whole = rasterise(after, {true, true}, font());
  // Drawn afresh, because the call with the area has changed the first image in place.
  const Image old = rasterise(before, {}, font());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int row = y / kCellHeight + 1;
      const int column = x / kCellWidth + 1;
      const bool inside =
          row >= area.firstRow && row <= area.lastRow && column >= area.firstColumn && column <= area.lastColumn;
      // ASSERT stops at the first wrong pixel, where EXPECT could report thousands.
      ASSERT_EQ(pixel(image, x, y), pixel(inside ? whole : old, x, y)) << x << "," << y;
    }
  }
}

// Reads back the one IDAT of a PNG that encodePng wrote.
std::string rowsOf(const std::string& png) {
  std::size_t at = pngSignature().size();
  std::string compressed;
  while (at + 8 <= png.size()) {
    // The length is big-endian: 00 00 01 2C is 300. The casts matter because char may be signed,
    // and a byte from 0x80 up would then spread its sign over the higher bits.
    const auto length = static_cast<std::size_t>(
        static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
        static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]));
    if (png.compare(at + 4, 4, "IDAT") == 0) compressed += png.substr(at + 8, length);
    // 12 is the chunk's length, type and checksum, four bytes each. IHDR holds 13 bytes, so the
    // chunk after it starts at 8 + 25 = 33.
    at += 12 + length;
  }
  // Each row carries one filter byte before its pixels, hence the + 1.
  std::string raw(static_cast<std::size_t>(kHeight * (kWidth * kBytesPerPixel + 1)), '\0');
  uLongf size = raw.size();
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &size, reinterpret_cast<const Bytef*>(compressed.data()),
                       compressed.size()),
            Z_OK);
  return raw;
}

TEST(Png, HoldsThePixelsExactly) {
  const Image image = blockIn(12, 1, {});
  const std::string png = encodePng(image);
  ASSERT_EQ(png.substr(0, 8), pngSignature());
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  // The 8 signature bytes, the length and the type put IHDR's data at 16, where width and height
  // come first.
  EXPECT_EQ(png.substr(16, 8), bigEndian32(kWidth) + bigEndian32(kHeight));
  const std::string raw = rowsOf(png);
  const std::size_t rowBytes = kWidth * kBytesPerPixel;
  for (int y = 0; y < kHeight; ++y) {
    // Filter 0 leaves a row's bytes as they are; under another filter the comparison below would
    // not be of pixels.
    ASSERT_EQ(raw[static_cast<std::size_t>(y) * (rowBytes + 1)], '\0') << "filter of row " << y;
    ASSERT_EQ(0, std::memcmp(&raw[static_cast<std::size_t>(y) * (rowBytes + 1) + 1],
                             &image.rgba[static_cast<std::size_t>(y) * rowBytes], rowBytes))
        << "row " << y;
  }
}

}  // namespace
}  // namespace gourd::picture
