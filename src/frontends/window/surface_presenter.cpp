// The window's surface: black bars and the whole picture when its size
// changes, the changed rows otherwise.
#include "frontends/window/surface_presenter.h"

#include <SDL.h>

namespace gourd::window {

namespace {

// Scales the picture into the window's own SDL surface and sends on just the rectangle that was
// drawn. show() relies on the scaler built for the surface remembered in surface_ and size_; when
// either no longer matches, it hands over to redraw(), which renews all three and draws
// everything. readBack() makes the same check, so it too can cause a redraw before it copies the
// pixels out as RGBA. Without a surface each of them returns early.
PixelLayout layoutOf(const SDL_PixelFormat& format) {
  // A zero alpha mask means the format has no alpha. Its shift alone could not tell, since 0 is
  // also a valid position for a byte.
  return {format.Rshift, format.Gshift, format.Bshift, format.Amask == 0 ? -1 : format.Ashift};
}

// Keeps the surface's pixels locked where SDL asks for it.
class Locked {
 public:
  explicit Locked(SDL_Surface* surface) : surface_(surface) {
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
  }
  ~Locked() {
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;

 private:
  SDL_Surface* surface_;
};

}  // namespace

SurfacePresenter::SurfacePresenter(SDL_Window* window, PixelShape shape) : window_(window), shape_(shape) {}

void SurfacePresenter::show(const picture::Image& image, const Rect& part) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  // On the first call surface_ is still null, so this branch also guarantees that scaler_ exists
  // before it is used below.
  if (surface != surface_ || !(Size{surface->w, surface->h} == size_)) {
    redraw(image);
    return;
  }
  Rect drawn;
  {
    // The block ends the lock before the surface is sent to the window.
    Locked locked(surface);
    drawn = scaler_->draw(image, part, static_cast<std::uint8_t*>(surface->pixels), surface->pitch);
  }
  const SDL_Rect changed{drawn.x, drawn.y, drawn.width, drawn.height};
  if (changed.w > 0 && changed.h > 0) SDL_UpdateWindowSurfaceRects(window_, &changed, 1);
}

void SurfacePresenter::redraw(const picture::Image& image) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  surface_ = surface;
  size_ = {surface->w, surface->h};
  scaler_.emplace(place(size_, shape_), layoutOf(*surface->format));
  // Clears the whole surface first, because the scaler fills only the picture's place and leaves
  // the bars around it alone.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  {
    Locked locked(surface);
    scaler_->draw(image, {0, 0, picture::kWidth, picture::kHeight}, static_cast<std::uint8_t*>(surface->pixels),
                  surface->pitch);
  }
  SDL_UpdateWindowSurface(window_);
}

Size SurfacePresenter::outputSize() const {
  Size size;
  SDL_GetWindowSizeInPixels(window_, &size.width, &size.height);
  return size;
}

// What the window's pixels hold, drawn anew only where they were made anew.
picture::Image SurfacePresenter::readBack(const picture::Image& image) {
  picture::Image out;
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return out;
  if (surface != surface_ || !(Size{surface->w, surface->h} == size_)) redraw(image);
  out.width = surface->w;
  out.height = surface->h;
  out.rgba.assign(static_cast<std::size_t>(out.width * out.height * picture::kBytesPerPixel), 0);
  Locked locked(surface);
  SDL_ConvertPixels(out.width, out.height, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_RGBA32, out.rgba.data(), out.width * picture::kBytesPerPixel);
  return out;
}

}  // namespace gourd::window
