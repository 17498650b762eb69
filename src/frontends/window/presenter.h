// How the picture reaches the window: through the graphics card (a texture
// scaled by the renderer) or, where the desktop draws without one, scaled
// on the CPU into the window's own pixels. Both scale sharply and leave
// black bars around the picture.
#pragma once

#include <string>

#include "frontends/window/scaling.h"
#include "picture/raster.h"

namespace gourd::window {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Shows `image` (640 x 350), of which only `part` changed since the last.
  virtual void show(const picture::Image& image, const Rect& part) = 0;
  // Shows all of `image` again (a new size, an uncovered window).
  virtual void redraw(const picture::Image& image) = 0;
  // What was kept for drawing was lost (a graphics card's reset): made anew.
  virtual void reset() {}
  // The output's size in pixels.
  virtual Size outputSize() const = 0;
  // The output as it stands, read back (drawn with `image` where what it
  // held was lost).
  virtual picture::Image readBack(const picture::Image& image) = 0;
  // What draws: the renderer's name, or the CPU's scaler.
  virtual std::string name() const = 0;
};

}  // namespace gourd::window
