// The window behind the live platform: the screen through the rasteriser
// into the window, keys from SDL's key and text events, the window's own
// commands (fullscreen, saving the frame), and its closing, which ends the
// program.
#pragma once

#include <optional>
#include <string>

#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"
#include "frontends/window/window_display.h"
#include "picture/font.h"
#include "picture/raster.h"

union SDL_Event;

namespace gourd::window {

class WindowBackend : public live::Backend {
 public:
  // Frames saved with F12 go into `frameFolder`, each file's path said on
  // standard output, or why none could be written on standard error after
  // `program`; beeps go to `audio`.
  WindowBackend(WindowDisplay& display, const picture::Font& font, live::AudioTimeline& audio, std::string frameFolder,
                std::string program);

  // Shows the screen only if its picture differs from the one shown; only
  // the cells it changes are rasterised and compared.
  bool present(const Screen& screen, bool blinkShown, bool cursorShown) override;
  void service(double seconds, live::KeyQueue& keys) override;
  // The window redraws itself when it is uncovered or resized.
  bool stale() const override { return false; }
  void beep() override { audio_.bell(); }
  void caption(std::string_view text) override { display_.caption(text); }

  // The picture shown last, exactly as shown.
  const picture::Image& frame() const { return display_.shown(); }
  // How many pictures have been shown: each present that changed the window.
  long pictures() const { return pictures_; }

 private:
  void handle(const SDL_Event& event, live::KeyQueue& keys);
  void offer(Key key, live::KeyQueue& keys);
  void saveFrame();

  WindowDisplay& display_;
  const picture::Font& font_;
  live::AudioTimeline& audio_;
  std::string frameFolder_;
  std::string program_;
  picture::Image next_;  // the screen rasterised, before it is shown
  // The screen last rasterised into next_, as it was drawn.
  std::optional<Screen> drawn_;
  picture::RasterState drawnState_;
  long pictures_ = 0;
};

}  // namespace gourd::window
