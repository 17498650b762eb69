// The picture scaled on the CPU into the window's own pixels, for desktops
// that draw without a graphics card: only what changed is scaled and sent,
// so a blinking word costs its own pixels, not a frame.
#pragma once

#include <optional>

#include "frontends/window/presenter.h"
#include "frontends/window/sharp_scaler.h"

struct SDL_Window;
struct SDL_Surface;

namespace gourd::window {

class SurfacePresenter : public Presenter {
 public:
  SurfacePresenter(SDL_Window* window, PixelShape shape);

  void show(const picture::Image& image, const Rect& part) override;
  void redraw(const picture::Image& image) override;
  Size outputSize() const override;
  picture::Image readBack(const picture::Image& image) override;
  std::string name() const override { return "CPU scaler"; }

 private:
  SDL_Window* window_;
  PixelShape shape_;
  SDL_Surface* surface_ = nullptr;  // the one the scaler was made for
  Size size_;
  std::optional<SharpScaler> scaler_;
};

}  // namespace gourd::window
