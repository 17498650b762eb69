// The window itself: an SDL window and renderer, the 640 x 350 picture in
// one streaming texture, scaled sharply into the window (or the desktop, in
// fullscreen) with black bars around it.
#pragma once

#include <optional>
#include <stdexcept>

#include "frontends/window/scaling.h"
#include "picture/raster.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace gourd::window {

// The window cannot be opened; the message is one sentence for the player.
struct WindowUnusable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DisplayOptions {
  PixelShape shape = PixelShape::fourByThree;
  bool fullscreen = false;
  // The window's first size in the desktop's units; nothing for the
  // largest that fits the desktop.
  std::optional<Size> size;
};

class WindowDisplay {
 public:
  // Needs SDL's video set up; throws WindowUnusable.
  explicit WindowDisplay(const DisplayOptions& options);
  ~WindowDisplay();
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  // Shows `image` (640 x 350) and keeps it for redrawing.
  void show(const picture::Image& image);
  // Draws the kept picture again: the window changed size or was uncovered.
  void redraw();
  // The renderer lost its textures: they are made again from the kept picture.
  void reset();
  void toggleFullscreen();
  bool fullscreen() const;

  // The output's size in pixels (larger than the window's on a HiDPI desktop).
  Size outputSize() const;
  // What the output shows now, read back.
  picture::Image readBack();
  unsigned windowId() const;

 private:
  void makeTextures();
  void draw();

  PixelShape shape_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;
  SDL_Texture* intermediate_ = nullptr;  // the whole-multiple picture for linear scaling
  Size intermediateSize_;
  picture::Image kept_;
  bool shown_ = false;  // kept_ holds a picture
};

}  // namespace gourd::window
