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
constexpr std::uint8_t kBlendSource = 0;
constexpr std::uint8_t kBlendOver = 1;
}  // namespace

struct AnimationFrame {
  picture::PixelArea region;
  std::string data;  // compressed rows of the region
  std::int64_t ticks = 0;
  std::uint8_t blend = kBlendSource;
};

namespace {

using picture::Image;
using picture::kBytesPerPixel;

// A frame's delay is a 16-bit count of 60ths of a second.
constexpr std::int64_t kLongestDelay = 0xFFFF;
constexpr std::uint8_t kDisposeNone = 0;

std::int64_t tickAt(double seconds) { return std::llround(seconds * kApngFramesPerSecond); }

std::string bigEndian16(std::int64_t value) {
  return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

Image cut(const Image& image, const picture::PixelArea& region) {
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
  picture::CellSpan span;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (a.at(row, column).code != b.at(row, column).code || !sameInk(before, after, row, column))
        span.take(row, column);
  if (before.frame->cursorShown) span.take(a.cursorRow(), a.cursorColumn());
  if (after.frame->cursorShown) span.take(b.cursorRow(), b.cursorColumn());
  return span.area();
}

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

ApngWriter::ApngWriter(std::ostream& out, const picture::Font& font) : out_(out), font_(font) {}

ApngWriter::~ApngWriter() = default;

void ApngWriter::frame(const Frame& frame, double until) {
  looksOf(frame, until, [&](const Look& look) { take(look); });
}

// The display shows, at each frame time, the last look it has had by then:
// a look is shown only if the next one comes at a later frame.
void ApngWriter::take(const Look& look) {
  if (pending_ && tickAt(look.t) > tickAt(pending_->t)) show(*pending_, tickAt(pending_->t));
  pendingFrame_ = *look.frame;
  pending_ = Look{look.t, &pendingFrame_, look.blinkShown};
}

// Shows `look` from `tick` on; the frame before lasts until then.
void ApngWriter::show(const Look& look, std::int64_t tick) {
  const picture::RasterState state{look.blinkShown, look.frame->cursorShown};
  if (!last_) {
    picture::rasterise(look.frame->screen, state, font_, canvas_);
    last_ = std::make_unique<AnimationFrame>(
        AnimationFrame{{0, 0, canvas_.width, canvas_.height}, picture::compressedRows(canvas_), 0});
  } else {
    last_->ticks = tick - start_;
    const auto area = changedCells(shown_, look);
    if (!area) return;  // the frame before goes on
    picture::rasterise(look.frame->screen, state, font_, canvas_, *area);
    const picture::PixelArea region = picture::pixelsOf(*area);
    write(*last_);
    *last_ = {region, picture::compressedRows(cut(canvas_, region)), 0};
  }
  start_ = tick;
  shownFrame_ = *look.frame;
  shown_ = Look{look.t, &shownFrame_, look.blinkShown};
}

// Frames longer than a delay can say go on in frames that change nothing.
void ApngWriter::write(AnimationFrame& frame) {
  std::int64_t rest = frame.ticks;
  frame.ticks = std::min(rest, kLongestDelay);
  rest -= frame.ticks;
  writeOne(frame);
  if (rest <= 0) return;
  Image clear;
  clear.width = clear.height = 1;
  clear.rgba.assign(kBytesPerPixel, 0);
  AnimationFrame nothing{{0, 0, 1, 1}, picture::compressedRows(clear), 0, kBlendOver};
  for (; rest > 0; rest -= kLongestDelay) {
    nothing.ticks = std::min(rest, kLongestDelay);
    writeOne(nothing);
  }
}

std::string ApngWriter::animationControl() const {
  const std::uint32_t playOnce = 1;
  return picture::pngChunk("acTL", picture::bigEndian32(frames_) + picture::bigEndian32(playOnce));
}

void ApngWriter::writeOne(const AnimationFrame& frame) {
  if (frames_ == 0) {
    out_ << picture::pngSignature();
    out_ << picture::pngChunk("IHDR", picture::pngHeader(picture::kWidth, picture::kHeight));
    // The number of frames is known at the end: the chunk is written again then.
    animationControlAt_ = out_.tellp();
    out_ << animationControl();
    out_ << frameControl(sequence_++, frame);
    out_ << picture::pngChunk("IDAT", frame.data);
  } else {
    out_ << frameControl(sequence_++, frame);
    out_ << picture::pngChunk("fdAT", picture::bigEndian32(sequence_++) + frame.data);
  }
  ++frames_;
}

void ApngWriter::finish(double length) {
  if (pending_) show(*pending_, tickAt(pending_->t));
  pending_.reset();
  if (!last_) return;
  last_->ticks = std::max<std::int64_t>(tickAt(length) - start_, 1);
  write(*last_);
  last_.reset();
  out_ << picture::pngChunk("IEND", {});
  const std::streampos end = out_.tellp();
  out_.seekp(animationControlAt_);
  out_ << animationControl();
  out_.seekp(end);
}

void writeApng(std::ostream& out, const Footage& footage, const picture::Font& font) {
  ApngWriter writer(out, font);
  handOn(footage, writer);
  writer.finish(footage.length());
}

}  // namespace gourd::replay
