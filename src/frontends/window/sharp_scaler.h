// Sharp scaling on the CPU, for desktops that draw without a graphics card:
// the same picture the graphics card makes (nearest-neighbour up to the
// next whole multiple, then linear down), computed as two source pixels and
// a weight for every output column and row, and drawn only where a change
// reaches. Plain code on 32-bit pixels of any byte order.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "frontends/window/scaling.h"
#include "picture/raster.h"

namespace gourd::window {

// One output pixel's two source pixels along an axis, and the second's
// weight in 256ths.
struct Tap {
  int first = 0;
  int second = 0;
  int weight = 0;
  friend constexpr bool operator==(const Tap&, const Tap&) = default;
};

// The taps of `output` pixels made from `source` by way of the whole
// multiple `intermediate` (of source).
std::vector<Tap> tapsOf(int source, int intermediate, int output);

// Where the red, green, blue and alpha bytes sit in a 32-bit pixel (bit
// shifts); an alpha shift below 0 for pixels without one.
struct PixelLayout {
  int red = 16;
  int green = 8;
  int blue = 0;
  int alpha = 24;
};

class SharpScaler {
 public:
  SharpScaler(Placement placement, PixelLayout layout);

  // Draws what the pixels of `part` of `image` (640 x 350) reach into
  // `pixels` (the whole output, `pitch` bytes a row) and returns the output
  // pixels drawn (empty when `part` is).
  Rect draw(const picture::Image& image, const Rect& part, std::uint8_t* pixels, int pitch);

 private:
  const std::vector<std::uint32_t>& expanded(const picture::Image& image, int row, int slot,
                                             std::pair<int, int> columns);

  Rect picture_;
  PixelLayout layout_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  int acrossMultiple_;  // the whole multiple across, or 0
  // Two source rows scaled across, and which rows they are.
  std::vector<std::uint32_t> across_[2];
  int acrossRow_[2] = {-1, -1};
  std::vector<std::uint32_t> packed_;  // one source row in the output's byte order
};

}  // namespace gourd::window
