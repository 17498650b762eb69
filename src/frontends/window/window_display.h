// The window itself: an SDL window showing the 640 x 350 picture, scaled
// sharply into the window (or the desktop, in fullscreen) with black bars
// around it, through the graphics card where there is one and on the CPU
// where the desktop has none.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frontends/window/presenter.h"
#include "frontends/window/scaling.h"
#include "picture/raster.h"

struct SDL_Window;

namespace gourd::window {

// The window cannot be opened; the message is one sentence for the player.
struct WindowUnusable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct DisplayOptions {
  PixelShape shape = PixelShape::fourByThree;
  bool fullscreen = false;
  // The window's first size in the desktop's units; nothing for the
  // largest that fits the desktop's usable area with the window's frame.
  std::optional<Size> size;
};

class WindowDisplay {
 public:
  // Needs SDL's video set up; throws WindowUnusable. SDL_RENDER_DRIVER, when
  // set, names the renderer to draw with.
  explicit WindowDisplay(const DisplayOptions& options);
  ~WindowDisplay();
  WindowDisplay(const WindowDisplay&) = delete;
  WindowDisplay& operator=(const WindowDisplay&) = delete;

  // Shows `image` (640 x 350), which differs from the picture shown at most
  // in `part` (the first time, everywhere), and keeps it for redrawing; only
  // the rows of `part` that changed are drawn anew. False when none did.
  bool show(const picture::Image& image, const Rect& part);
  // The picture shown last, exactly as shown.
  const picture::Image& shown() const { return kept_; }
  // Draws the kept picture again: the window changed size or was uncovered.
  void redraw();
  // The renderer lost its textures: they are made again from the kept picture.
  void reset();
  void toggleFullscreen();
  // The window's title: the game's, then `text` (made printable) if any.
  void caption(std::string_view text);
  std::string title() const;
  bool fullscreen() const;
  // The window manager tells the size of its frame only once the window is
  // shown: until it has, and while the player has not resized the window,
  // this makes the first size fit the desktop with the frame.
  void fitToFrame();

  // The output's size in pixels (larger than the window's on a HiDPI desktop).
  Size outputSize() const { return presenter_->outputSize(); }
  // What the output shows now, read back.
  picture::Image readBack() { return presenter_->readBack(kept_); }
  // What draws the picture: the renderer's name, or the CPU's scaler.
  std::string drawnBy() const { return presenter_->name(); }

 private:
  SDL_Window* window_ = nullptr;
  std::unique_ptr<Presenter> presenter_;
  picture::Image kept_;
  bool shown_ = false;  // kept_ holds a picture
  PixelShape shape_;
  Size firstSize_;
  bool fitting_ = false;  // the first size still waits for the frame's
};

}  // namespace gourd::window
