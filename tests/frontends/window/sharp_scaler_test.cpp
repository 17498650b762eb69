// The CPU's sharp scaling: the taps of each output pixel, whole multiples as
// squares of each pixel, blended rows where the multiple is not whole, and
// only the pixels a change reaches drawn again.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <utility>
#include <vector>

#include "frontends/window/sharp_scaler.h"

namespace gourd::window {

// Compares the scaler's output with values worked out apart from it: colours computed from the
// coordinates, sums over the taps, and a second scaler drawing everything into a fresh buffer.
// Each drawing test fills a source image, lets place() lay out the output, builds a scaler from
// that placement and draws into a plain byte buffer. A partial draw is only meaningful on a buffer
// that already holds a whole one, so the redraw test draws everything first and then the change.
void PrintTo(const Tap& t, std::ostream* os) { *os << "{" << t.first << ", " << t.second << ", " << t.weight << "}"; }

namespace {

struct TapCase {
  int source;
  int intermediate;
  int output;
  // One tap for each output pixel: two source pixels and the second one's share in 256ths.
  std::vector<Tap> taps;
};

// Output pixel o sits at (o + 0.5) * intermediate / output - 0.5 in the whole multiple. From 6 to
// 5, pixel 1 sits at 1.3, between copies 1 and 2, which belong to source pixels 0 and 1, so the
// weight is 0.3 * 256, rounded to 77. Pixel 2 sits at 2.5 between two copies of source pixel 1, so
// nothing is blended and the weight is 0.
TEST(Taps, SampleTheWholeMultipleLinearlyAtOutputPixelCentres) {
  const TapCase kCases[] = {
      {2, 4, 4, {{0, 0, 0}, {0, 0, 0}, {1, 1, 0}, {1, 1, 0}}},  // a whole multiple: copies
      {2, 4, 3, {{0, 0, 0}, {0, 1, 128}, {1, 1, 0}}},           // half way at the one seam
      {3, 6, 5, {{0, 0, 0}, {0, 1, 77}, {1, 1, 0}, {1, 2, 179}, {2, 2, 0}}},
  };
  for (const TapCase& c : kCases)
    EXPECT_EQ(tapsOf(c.source, c.intermediate, c.output), c.taps) << c.source << " to " << c.output;
}

// Bit shifts of red, green, blue and alpha within a 32-bit pixel.
constexpr PixelLayout kLayout{16, 8, 0, 24};
constexpr Rect kWhole{0, 0, picture::kWidth, picture::kHeight};

struct Output {
  Placement placement;
  std::vector<std::uint8_t> pixels;
  // Bytes from one row to the next, not pixels.
  int pitch;
  std::uint32_t at(int x, int y) const {
    std::uint32_t v;
    // Copying the bytes reads the pixel as a native integer without any demand on the buffer's
    // alignment.
    std::memcpy(&v, &pixels[static_cast<std::size_t>(y * pitch + x * 4)], 4);
    return v;
  }
};

Output outputOf(Size size, PixelShape shape) {
  return {place(size, shape), std::vector<std::uint8_t>(static_cast<std::size_t>(size.width * size.height * 4)),
          size.width * 4};
}

// Alpha is always opaque, which is why the expected pixels carry 0xFF at the top.
void setPixel(picture::Image& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
  p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
}

TEST(SharpScaler, DrawsAWholeMultipleAsSquaresOfEachPixel) {
  picture::Image image;
  for (int y = 0; y < picture::kHeight; ++y)
    for (int x = 0; x < picture::kWidth; ++x)
      setPixel(image, x, y, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
               static_cast<std::uint8_t>(x ^ y));
  // Exactly twice in both directions, so no output pixel may mix two source pixels.
  Output out = outputOf({1280, 700}, PixelShape::square);
  SharpScaler scaler(out.placement, kLayout);
  scaler.draw(image, kWhole, out.pixels.data(), out.pitch);
  for (int y = 0; y < 700; ++y)
    for (int x = 0; x < 1280; ++x) {
      // Each source pixel covers a 2 x 2 square. Output 601, 401 comes from 300, 200, whose red
      // was stored in a byte as 300 - 256 = 44; the masks below repeat that wrap.
      const int sx = x / 2, sy = y / 2;
      const std::uint32_t expected = 0xFF000000u | static_cast<std::uint32_t>(sx & 0xFF) << 16 |
                                     static_cast<std::uint32_t>(sy & 0xFF) << 8 |
                                     static_cast<std::uint32_t>((sx ^ sy) & 0xFF);
      ASSERT_EQ(out.at(x, y), expected) << x << ", " << y;
    }
}

TEST(SharpScaler, BlendsTheRowsAtASeam) {
  picture::Image image;
  for (int y = 0; y < picture::kHeight; ++y)
    for (int x = 0; x < picture::kWidth; ++x) setPixel(image, x, y, 0, 0, 0);
  // A single white row on black makes the brightness of an output row equal to the share that
  // source row 10 has in it.
  for (int x = 0; x < picture::kWidth; ++x) setPixel(image, x, 10, 255, 255, 255);
  Output out = outputOf({1280, 960}, PixelShape::fourByThree);
  SharpScaler scaler(out.placement, kLayout);
  scaler.draw(image, kWhole, out.pixels.data(), out.pitch);
  const std::vector<Tap> rows = tapsOf(350, 1050, 960);
  int reached = 0;
  for (int y = 0; y < 960; ++y) {
    const Tap& t = rows[static_cast<std::size_t>(y)];
    // The first tap holds what the second leaves of 256. Row 27 has taps 9 and 10 with weight 148,
    // so white is 148; row 30 has 10 and 11 with weight 220, so white is 36. Rows 28 and 29 lie
    // wholly inside the source row and get 256.
    const int white = (t.first == 10 ? 256 - t.weight : 0) + (t.second == 10 && t.weight > 0 ? t.weight : 0);
    // Blue is the low byte in this layout. Any column would do, as the source rows are uniform.
    const int blue = static_cast<int>(out.at(700, y) & 0xFF);
    const int expected = 255 * white / 256;  // what the scaler's integer arithmetic gives
    EXPECT_NEAR(blue, expected, 1) << "row " << y;
    if (white > 0) ++reached;
  }
  EXPECT_GE(reached, 3) << "a source row is 960 / 350 output rows high";
}

// The span of output pixels whose taps reach source pixels [from, to).
std::pair<int, int> reachedBy(const std::vector<Tap>& taps, int from, int to) {
  // Stays -1 when no tap reaches the range, and the result is then {-1, -1}.
  int first = -1;
  int last = -1;
  for (int o = 0; o < static_cast<int>(taps.size()); ++o) {
    const Tap& t = taps[static_cast<std::size_t>(o)];
    // A second tap of weight 0 adds nothing to the pixel, so it does not count as reached.
    if ((t.first >= from && t.first < to) || (t.weight > 0 && t.second >= from && t.second < to)) {
      if (first < 0) first = o;
      // One past the last pixel found, so that last - first is the length.
      last = o + 1;
    }
  }
  return {first, last};
}

struct ChangeCase {
  const char* name;
  Size output;
  PixelShape shape;
  Rect change;
};

// A block changed and drawn alone leaves the output as a whole new draw
// leaves it, and what it drew is exactly what the block's taps reach.
TEST(SharpScaler, RedrawsOnlyThePixelsAChangeReaches) {
  // The changes include both ends of the source: WholeBothWays ends at 640 across and 350 down,
  // and AtTheEdges starts at 0, 0. Taps there must not run outside the image.
  const ChangeCase kCases[] = {
      {"WholeAcrossBlendedDown", {1280, 960}, PixelShape::fourByThree, {100, 10, 10, 1}},
      {"BlendedBothWays", {1000, 700}, PixelShape::fourByThree, {313, 140, 24, 14}},
      {"WholeBothWays", {1280, 700}, PixelShape::square, {632, 336, 8, 14}},
      {"AtTheEdges", {1000, 700}, PixelShape::fourByThree, {0, 0, 1, 1}},
  };
  for (const ChangeCase& c : kCases) {
    SCOPED_TRACE(c.name);
    picture::Image image;
    for (int y = 0; y < picture::kHeight; ++y)
      for (int x = 0; x < picture::kWidth; ++x)
        setPixel(image, x, y, static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 3), 40);
    Output out = outputOf(c.output, c.shape);
    SharpScaler scaler(out.placement, kLayout);
    // Fills the buffer first, since the later draw touches only the change's pixels.
    scaler.draw(image, kWhole, out.pixels.data(), out.pitch);
    for (int y = c.change.y; y < c.change.y + c.change.height; ++y)
      for (int x = c.change.x; x < c.change.x + c.change.width; ++x) setPixel(image, x, y, 255, 255, 255);
    const Rect drawn = scaler.draw(image, c.change, out.pixels.data(), out.pitch);

    Output whole = outputOf(c.output, c.shape);
    // A new scaler and a new buffer, so nothing left from the two draws above can hide a pixel
    // that was missed.
    SharpScaler(whole.placement, kLayout).draw(image, kWhole, whole.pixels.data(), whole.pitch);
    EXPECT_TRUE(out.pixels == whole.pixels);
    const Placement& p = out.placement;
    const auto [left, right] =
        reachedBy(tapsOf(640, p.intermediate.width, p.picture.width), c.change.x, c.change.x + c.change.width);
    const auto [top, bottom] =
        reachedBy(tapsOf(350, p.intermediate.height, p.picture.height), c.change.y, c.change.y + c.change.height);
    // In the first case columns 100 to 109 double to 200 to 219, and row 10 reaches rows 27 to 30,
    // so the rectangle is 200, 27, 20 x 4. It is in output coordinates, hence the picture's own
    // offset.
    EXPECT_EQ(drawn, (Rect{p.picture.x + left, p.picture.y + top, right - left, bottom - top}));
  }
  Output out = outputOf({1280, 960}, PixelShape::fourByThree);
  // An empty change gives a default Rect, not an empty one at the change's place.
  EXPECT_EQ(SharpScaler(out.placement, kLayout).draw(picture::Image{}, {5, 5, 0, 0}, out.pixels.data(), out.pitch),
            Rect{})
      << "nothing changed, nothing drawn";
}

}  // namespace
}  // namespace gourd::window
