// Building the animation's frames and its acTL, fcTL and fdAT chunks on the
// PNG writer's pieces.
#include "tools/replay/apng_export.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "picture/png.h"
#include "picture/raster.h"
#include "tools/replay/looks.h"

namespace gourd::replay {

namespace {

using picture::Image;
using picture::kBytesPerPixel;

// A frame's delay is a 16-bit count of 60ths of a second.
constexpr std::int64_t kLongestDelay = 0xFFFF;
constexpr std::uint8_t kDisposeNone = 0;
constexpr std::uint8_t kBlendSource = 0;
constexpr std::uint8_t kBlendOver = 1;

std::int64_t tickAt(double seconds) { return std::llround(seconds * kApngFramesPerSecond); }

std::string bigEndian16(std::int64_t value) {
  return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

struct Region {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct AnimationFrame {
  Region region;
  std::string data;  // compressed rows of the region
  std::int64_t ticks = 0;
  std::uint8_t blend = kBlendSource;
};

Image cut(const Image& image, const Region& region) {
  Image part;
  part.width = region.width;
  part.height = region.height;
  part.rgba.resize(static_cast<std::size_t>(region.width * region.height * kBytesPerPixel));
  const auto partRow = static_cast<std::size_t>(region.width * kBytesPerPixel);
  for (int y = 0; y < region.height; ++y)
    std::memcpy(&part.rgba[static_cast<std::size_t>(y) * partRow],
                &image.rgba[(static_cast<std::size_t>(region.y + y) * static_cast<std::size_t>(image.width) +
                             static_cast<std::size_t>(region.x)) *
                            kBytesPerPixel],
                partRow);
  return part;
}

bool sameInk(const Look& a, const Look& b, int row, int column) {
  const int x = a.frame->screen.at(row, column).colour;
  const int y = b.frame->screen.at(row, column).colour;
  if (x == y && (x < kBlink || a.blinkShown == b.blinkShown)) return true;
  return picture::glyphColour(x, a.blinkShown) == picture::glyphColour(y, b.blinkShown);
}

// The cells whose pixels may differ between two looks; nothing if none.
std::optional<picture::CellArea> changedCells(const Look& before, const Look& after) {
  const Screen& a = before.frame->screen;
  const Screen& b = after.frame->screen;
  if (a.background() != b.background()) return picture::CellArea{};
  picture::CellArea area{Screen::kRows + 1, Screen::kColumns + 1, 0, 0};
  const auto take = [&](int row, int column) {
    area = {std::min(area.firstRow, row), std::min(area.firstColumn, column), std::max(area.lastRow, row),
            std::max(area.lastColumn, column)};
  };
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (a.at(row, column).code != b.at(row, column).code || !sameInk(before, after, row, column)) take(row, column);
  if (before.frame->cursorShown) take(a.cursorRow(), a.cursorColumn());
  if (after.frame->cursorShown) take(b.cursorRow(), b.cursorColumn());
  if (area.lastRow == 0) return std::nullopt;
  return area;
}

Region pixelsOf(const picture::CellArea& area) {
  return {(area.firstColumn - 1) * picture::kCellWidth, (area.firstRow - 1) * picture::kCellHeight,
          (area.lastColumn - area.firstColumn + 1) * picture::kCellWidth,
          (area.lastRow - area.firstRow + 1) * picture::kCellHeight};
}

class Animator {
 public:
  explicit Animator(const picture::Font& font) : font_(font) {}

  // Shows `look` from `tick` on; the frame before lasts until then.
  void show(const Look& look, std::int64_t tick) {
    const picture::RasterState state{look.blinkShown, look.frame->cursorShown};
    if (frames_.empty()) {
      picture::rasterise(look.frame->screen, state, font_, canvas_);
      frames_.push_back({{0, 0, canvas_.width, canvas_.height}, picture::compressedRows(canvas_), 0});
    } else {
      frames_.back().ticks = tick - start_;
      const auto area = changedCells(shown_, look);
      if (!area) return;  // the frame before goes on
      picture::rasterise(look.frame->screen, state, font_, canvas_, *area);
      const Region region = pixelsOf(*area);
      frames_.push_back({region, picture::compressedRows(cut(canvas_, region)), 0});
    }
    start_ = tick;
    shown_ = look;
  }
  void end(std::int64_t tick) { frames_.back().ticks = std::max<std::int64_t>(tick - start_, 1); }

  // Frames longer than a delay can say go on in frames that change nothing.
  std::vector<AnimationFrame> frames() && {
    std::vector<AnimationFrame> out;
    Image clear;
    clear.width = clear.height = 1;
    clear.rgba.assign(kBytesPerPixel, 0);
    for (AnimationFrame& frame : frames_) {
      std::int64_t rest = frame.ticks;
      frame.ticks = std::min(rest, kLongestDelay);
      rest -= frame.ticks;
      out.push_back(std::move(frame));
      for (; rest > 0; rest -= kLongestDelay)
        out.push_back({{0, 0, 1, 1}, picture::compressedRows(clear), std::min(rest, kLongestDelay), kBlendOver});
    }
    return out;
  }

 private:
  const picture::Font& font_;
  Image canvas_;
  Look shown_;
  std::int64_t start_ = 0;
  std::vector<AnimationFrame> frames_;
};

std::string frameControl(std::uint32_t sequence, const AnimationFrame& frame) {
  std::string data = picture::bigEndian32(sequence);
  for (const int value : {frame.region.width, frame.region.height, frame.region.x, frame.region.y})
    data += picture::bigEndian32(static_cast<std::uint32_t>(value));
  data += bigEndian16(frame.ticks);
  data += bigEndian16(kApngFramesPerSecond);
  data += static_cast<char>(kDisposeNone);
  data += static_cast<char>(frame.blend);
  return picture::pngChunk("fcTL", data);
}

}  // namespace

void writeApng(std::ostream& out, const Footage& footage, const picture::Font& font) {
  Animator animator(font);
  const std::vector<Look> all = looks(footage);
  // The display shows, at each frame time, the last look it has had by then.
  for (std::size_t i = 0; i < all.size(); ++i) {
    const std::int64_t tick = tickAt(all[i].t);
    if (i + 1 < all.size() && tickAt(all[i + 1].t) <= tick) continue;
    animator.show(all[i], tick);
  }
  if (all.empty()) return;
  animator.end(tickAt(footage.length()));
  const std::vector<AnimationFrame> frames = std::move(animator).frames();

  out << picture::pngSignature();
  out << picture::pngChunk("IHDR", picture::pngHeader(picture::kWidth, picture::kHeight));
  const std::uint32_t playOnce = 1;
  out << picture::pngChunk(
      "acTL", picture::bigEndian32(static_cast<std::uint32_t>(frames.size())) + picture::bigEndian32(playOnce));
  std::uint32_t sequence = 0;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    out << frameControl(sequence++, frames[i]);
    if (i == 0) {
      out << picture::pngChunk("IDAT", frames[i].data);
    } else {
      out << picture::pngChunk("fdAT", picture::bigEndian32(sequence++) + frames[i].data);
    }
  }
  out << picture::pngChunk("IEND", {});
}

}  // namespace gourd::replay
