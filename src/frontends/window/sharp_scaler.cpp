// Taps, then rows: each source row scaled across once, each output row a
// blend of two of them.
#include "frontends/window/sharp_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace gourd::window {

namespace {

constexpr int kOne = 256;

// Blends two pixels byte by byte, two bytes at a time.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int weight) {
  const auto w = static_cast<std::uint32_t>(weight);
  const std::uint32_t rest = kOne - w;
  const std::uint32_t evens = (((a & 0x00FF00FFu) * rest + (b & 0x00FF00FFu) * w) >> 8) & 0x00FF00FFu;
  const std::uint32_t odds = (((a >> 8) & 0x00FF00FFu) * rest + ((b >> 8) & 0x00FF00FFu) * w) & 0xFF00FF00u;
  return evens | odds;
}

// A whole row blended byte by byte, which the compiler turns into vector
// arithmetic: most output rows of a 4:3 picture are such blends.
void blendRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* out, std::size_t bytes, int weight) {
  const auto w = static_cast<std::uint16_t>(weight);
  const auto rest = static_cast<std::uint16_t>(kOne - weight);
  for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<std::uint8_t>((a[i] * rest + b[i] * w) >> 8);
}

}  // namespace

// Output pixel centres mapped onto the intermediate picture, as a linear
// sampler places them; each intermediate pixel is a copy of source pixel
// i / multiple.
std::vector<Tap> tapsOf(int source, int intermediate, int output) {
  const int multiple = intermediate / source;
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(output, 0)));
  for (int o = 0; o < output; ++o) {
    const double at = std::clamp((o + 0.5) * intermediate / output - 0.5, 0.0, intermediate - 1.0);
    const int left = static_cast<int>(std::floor(at));
    const int right = std::min(left + 1, intermediate - 1);
    Tap& tap = taps[static_cast<std::size_t>(o)];
    tap.first = left / multiple;
    tap.second = right / multiple;
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(std::lround((at - left) * kOne));
    if (tap.weight == kOne) tap.first = tap.second;
    if (tap.weight == 0 || tap.weight == kOne) tap = {tap.first, tap.first, 0};
  }
  return taps;
}

SharpScaler::SharpScaler(Placement placement, PixelLayout layout)
    : picture_(placement.picture),
      layout_(layout),
      columns_(tapsOf(kPicture.width, placement.intermediate.width, placement.picture.width)),
      rows_(tapsOf(kPicture.height, placement.intermediate.height, placement.picture.height)),
      acrossMultiple_(placement.picture.width == placement.intermediate.width ? placement.picture.width / kPicture.width
                                                                              : 0) {}

namespace {

// The output pixels [first, last) whose taps reach source pixels [from, to).
// The taps run in order: those reached lie after the last that stops short
// of `from` and before the first that starts at `to` or after.
std::pair<int, int> reachedBy(const std::vector<Tap>& taps, int from, int to) {
  const auto first = std::partition_point(taps.begin(), taps.end(),
                                          [&](const Tap& t) { return (t.weight > 0 ? t.second : t.first) < from; });
  const auto last = std::partition_point(first, taps.end(), [&](const Tap& t) { return t.first < to; });
  if (first == last) return {0, 0};
  return {static_cast<int>(first - taps.begin()), static_cast<int>(last - taps.begin())};
}

}  // namespace

// Output columns [columns.first, columns.second) of one source row scaled
// across.
const std::vector<std::uint32_t>& SharpScaler::expanded(const picture::Image& image, int row, int slot,
                                                        std::pair<int, int> columns) {
  std::vector<std::uint32_t>& out = across_[slot];
  if (acrossRow_[slot] == row) return out;
  const std::uint8_t* source = &image.rgba[static_cast<std::size_t>(row * image.width * picture::kBytesPerPixel)];
  packed_.resize(static_cast<std::size_t>(image.width));
  const std::uint32_t alpha = layout_.alpha >= 0 ? 0xFFu << layout_.alpha : 0;
  const auto [left, right] = columns;
  const int packedFrom = columns_[static_cast<std::size_t>(left)].first;
  const int packedTo = columns_[static_cast<std::size_t>(right - 1)].second + 1;
  // (The layout and the multiple held apart: the stores could be taken to
  // change them.)
  const PixelLayout layout = layout_;
  source += static_cast<std::ptrdiff_t>(packedFrom) * picture::kBytesPerPixel;
  for (auto x = static_cast<std::size_t>(packedFrom); x < static_cast<std::size_t>(packedTo);
       ++x, source += picture::kBytesPerPixel)
    packed_[x] = static_cast<std::uint32_t>(source[0]) << layout.red |
                 static_cast<std::uint32_t>(source[1]) << layout.green |
                 static_cast<std::uint32_t>(source[2]) << layout.blue | alpha;
  out.resize(columns_.size());
  if (acrossMultiple_ > 0) {
    // A whole multiple across: each pixel repeated, no taps to look up; the
    // columns reached are whole pixels' worth.
    const int multiple = acrossMultiple_;
    std::uint32_t* to = out.data() + left;
    for (int x = left / multiple, end = right / multiple; x < end; ++x) {
      const std::uint32_t pixel = packed_[static_cast<std::size_t>(x)];
      for (int i = 0; i < multiple; ++i) *to++ = pixel;
    }
  } else {
    for (int x = left; x < right; ++x) {
      const Tap& t = columns_[static_cast<std::size_t>(x)];
      const std::uint32_t a = packed_[static_cast<std::size_t>(t.first)];
      out[static_cast<std::size_t>(x)] =
          t.weight == 0 ? a : blend(a, packed_[static_cast<std::size_t>(t.second)], t.weight);
    }
  }
  acrossRow_[slot] = row;
  return out;
}

Rect SharpScaler::draw(const picture::Image& image, const Rect& part, std::uint8_t* pixels, int pitch) {
  // Another picture may stand in the rows kept from the last draw.
  acrossRow_[0] = acrossRow_[1] = -1;
  const std::pair<int, int> across = reachedBy(columns_, part.x, part.x + part.width);
  const auto [top, bottom] = reachedBy(rows_, part.y, part.y + part.height);
  if (across.first == across.second || top == bottom) return {};
  const auto width = static_cast<std::size_t>(across.second - across.first);
  for (int y = top; y < bottom; ++y) {
    const Tap& t = rows_[static_cast<std::size_t>(y)];
    auto* out = reinterpret_cast<std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(picture_.y + y) * pitch) +
                picture_.x + across.first;
    const std::uint32_t* a = expanded(image, t.first, t.first % 2, across).data() + across.first;
    if (t.weight == 0) {
      std::memcpy(out, a, width * sizeof(std::uint32_t));
      continue;
    }
    const std::uint32_t* b = expanded(image, t.second, t.second % 2, across).data() + across.first;
    blendRow(reinterpret_cast<const std::uint8_t*>(a), reinterpret_cast<const std::uint8_t*>(b),
             reinterpret_cast<std::uint8_t*>(out), width * sizeof(std::uint32_t), t.weight);
  }
  return {picture_.x + across.first, picture_.y + top, across.second - across.first, bottom - top};
}

}  // namespace gourd::window
