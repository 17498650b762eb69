// The SDL side of the window: creating it, uploading the picture, the two
// scaling passes, fullscreen.
#include "frontends/window/window_display.h"

#include <SDL.h>

#include <string>

namespace gourd::window {

namespace {

constexpr const char* kTitle = "Gourd-Kidney Feud of Ruin";
constexpr int kPitch = picture::kWidth * picture::kBytesPerPixel;

Size desktopSize() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {};
  return {usable.w, usable.h};
}

[[noreturn]] void refuse(const std::string& what) {
  throw WindowUnusable("it cannot open its window: " + what + " (" + SDL_GetError() + ").");
}

}  // namespace

WindowDisplay::WindowDisplay(const DisplayOptions& options) : shape_(options.shape) {
  const Size size = options.size.value_or(startSize(desktopSize(), shape_));
  const Uint32 flags = SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                       (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  window_ = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (window_ == nullptr) refuse("no window");
  const Size smallest = shape_ == PixelShape::fourByThree ? kFourByThree : kPicture;
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  // The game is paced by its sound, never by the display: vsync only keeps
  // a frame from tearing.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    SDL_DestroyWindow(window_);
    refuse("no renderer");
  }
  try {
    makeTextures();
  } catch (const WindowUnusable&) {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    throw;
  }
}

WindowDisplay::~WindowDisplay() {
  if (intermediate_) SDL_DestroyTexture(intermediate_);
  if (picture_) SDL_DestroyTexture(picture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void WindowDisplay::makeTextures() {
  if (intermediate_) SDL_DestroyTexture(intermediate_);
  if (picture_) SDL_DestroyTexture(picture_);
  intermediate_ = nullptr;
  intermediateSize_ = {};
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, picture::kWidth,
                               picture::kHeight);
  if (picture_ == nullptr) refuse("no texture");
  SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
  if (shown_) SDL_UpdateTexture(picture_, nullptr, kept_.rgba.data(), kPitch);
}

void WindowDisplay::show(const picture::Image& image) {
  kept_ = image;
  shown_ = true;
  SDL_UpdateTexture(picture_, nullptr, kept_.rgba.data(), kPitch);
  redraw();
  SDL_ShowWindow(window_);
}

void WindowDisplay::redraw() {
  if (!shown_) return;
  draw();
  SDL_RenderPresent(renderer_);
}

void WindowDisplay::reset() { makeTextures(); }

// Nearest-neighbour into the whole multiple, then linear down into the
// picture's place; straight in when the place is itself a whole multiple.
void WindowDisplay::draw() {
  const Placement placement = place(outputSize(), shape_);
  SDL_Texture* source = picture_;
  if (placement.needsLinear()) {
    if (intermediate_ == nullptr || !(intermediateSize_ == placement.intermediate)) {
      if (intermediate_) SDL_DestroyTexture(intermediate_);
      intermediate_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                        placement.intermediate.width, placement.intermediate.height);
      intermediateSize_ = placement.intermediate;
      if (intermediate_) SDL_SetTextureScaleMode(intermediate_, SDL_ScaleModeLinear);
    }
    // Without render targets the picture is scaled in one pass.
    if (intermediate_ && SDL_SetRenderTarget(renderer_, intermediate_) == 0) {
      SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      source = intermediate_;
    }
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, SDL_ALPHA_OPAQUE);
  SDL_RenderClear(renderer_);
  const SDL_Rect place{placement.picture.x, placement.picture.y, placement.picture.width, placement.picture.height};
  SDL_RenderCopy(renderer_, source, nullptr, &place);
}

void WindowDisplay::toggleFullscreen() {
  SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw();
}

bool WindowDisplay::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

Size WindowDisplay::outputSize() const {
  Size size;
  SDL_GetRendererOutputSize(renderer_, &size.width, &size.height);
  return size;
}

picture::Image WindowDisplay::readBack() {
  draw();
  picture::Image image;
  const Size size = outputSize();
  image.width = size.width;
  image.height = size.height;
  image.rgba.assign(static_cast<std::size_t>(size.width * size.height * picture::kBytesPerPixel), 0);
  SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                       size.width * picture::kBytesPerPixel);
  return image;
}

unsigned WindowDisplay::windowId() const { return SDL_GetWindowID(window_); }

}  // namespace gourd::window
