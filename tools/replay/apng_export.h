// Footage as an animated PNG: the screens through the rasteriser at their
// times, as a display at 60 frames a second would show them (a screen
// shown for less than a frame is passed over), each frame only the part
// of the picture that changed, played once. Written frame by frame as the
// footage comes, holding only the frame being made, so that a game of any
// length takes the same memory; the number of frames is written last, so
// the output must be one that can be gone back in (a file, not a pipe).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "picture/font.h"
#include "picture/raster.h"
#include "record/footage.h"
#include "tools/replay/looks.h"

namespace gourd::replay {

inline constexpr int kApngFramesPerSecond = 60;

struct AnimationFrame;

class ApngWriter : public FrameSink {
 public:
  ApngWriter(std::ostream& out, const picture::Font& font);
  ~ApngWriter() override;
  ApngWriter(const ApngWriter&) = delete;
  ApngWriter& operator=(const ApngWriter&) = delete;

  void frame(const Frame& frame, double until) override;
  // The footage is over; it lasts `length` seconds. Footage without a
  // frame writes nothing.
  void finish(double length);

 private:
  void take(const Look& look);
  void show(const Look& look, std::int64_t tick);
  void write(AnimationFrame& frame);
  void writeOne(const AnimationFrame& frame);
  std::string animationControl() const;

  std::ostream& out_;
  const picture::Font& font_;
  picture::Image canvas_;
  std::optional<Look> pending_;  // the last look, shown only if none follows within its frame time
  Frame pendingFrame_;
  Look shown_;
  Frame shownFrame_;
  std::unique_ptr<AnimationFrame> last_;  // shown, its length not yet known
  std::int64_t start_ = 0;                // when the last frame began, in 60ths of a second
  std::uint32_t sequence_ = 0;
  std::uint32_t frames_ = 0;
  std::streampos animationControlAt_{};
};

// The animation of kept footage, all at once.
void writeApng(std::ostream& out, const Footage& footage, const picture::Font& font);

}  // namespace gourd::replay
