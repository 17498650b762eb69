// The replay tool's pictures: every screen record of the transcript also
// written as an exact 640 x 350 PNG through the rasteriser, one new file
// each, numbered in order and named by where the screen was shown.
#pragma once

#include <string>

#include "core/console_observer.h"
#include "picture/font.h"
#include "picture/raster.h"

namespace gourd {

class PngScreens : public ConsoleObserver {
 public:
  // Passes everything on to `next` (the transcript); clears' screens are
  // pictured only if `clears`, as the transcript records them.
  PngScreens(ConsoleObserver& next, const picture::Font& font, std::string folder, bool clears);

  void screen(std::string_view at, double t, const Screen& screen) override;
  void tone(double t, double hz, double ticks) override { next_.tone(t, hz, ticks); }
  void music(double t, std::string_view text) override { next_.music(t, text); }

  // What kept the first file that could not be written from being
  // written, in one sentence; the pictures stop there.
  const std::string& failed() const { return failed_; }

 private:
  ConsoleObserver& next_;
  const picture::Font& font_;
  std::string folder_;
  bool clears_;
  int written_ = 0;
  picture::Image image_;
  std::string failed_;
};

}  // namespace gourd
