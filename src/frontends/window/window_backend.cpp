// Drawing, keys and the window's events.
#include "frontends/window/window_backend.h"

#include <SDL.h>

#include <cmath>
#include <ctime>
#include <iostream>

#include "core/printable.h"
#include "core/program_end.h"
#include "frontends/window/changed_cells.h"
#include "frontends/window/frame_file.h"
#include "frontends/window/key_map.h"

namespace gourd::window {

namespace {

// Turns screens into pictures for the display, and SDL events into keys and window commands.
// present() rasterises just the cells that differ from the screen drawn last, over a buffer that
// keeps the others. service() waits for a first event, then passes everything pending through
// handle(), which ends the program by throwing. Waits are rounded up to whole milliseconds, so
// 0.0004 seconds waits 1 ms instead of polling.
int milliseconds(double seconds) { return static_cast<int>(std::ceil(std::max(seconds, 0.0) * 1000)); }

}  // namespace

WindowBackend::WindowBackend(WindowDisplay& display, const picture::Font& font, live::AudioTimeline& audio,
                             std::string frameFolder, std::string program)
    : display_(display),
      font_(font),
      audio_(audio),
      frameFolder_(std::move(frameFolder)),
      program_(std::move(program)) {
  SDL_StartTextInput();
}

bool WindowBackend::present(const Screen& screen, bool blinkShown, bool cursorShown) {
  const picture::RasterState state{blinkShown, cursorShown};
  const std::optional<picture::CellArea> cells =
      drawn_ ? changedCells({*drawn_, drawnState_}, {screen, state}) : picture::CellArea{};
  if (!cells) return true;
  // next_ still holds the earlier cells, so drawn_ and drawnState_ must be updated together with
  // it; otherwise the next comparison would miss cells that are out of date.
  picture::rasterise(screen, state, font_, next_, *cells);
  drawn_ = screen;
  drawnState_ = state;
  // Cells can differ and still give the same pixels; the display then reports false and the
  // picture is not counted.
  if (display_.show(next_, rectOf(*cells))) ++pictures_;
  return true;
}

void WindowBackend::service(double seconds, live::KeyQueue& keys) {
  SDL_Event event;
  const int wait = milliseconds(seconds);
  // Both calls return 0 when there is no event, and fitToFrame() is then skipped for this turn.
  if (wait > 0 ? SDL_WaitEventTimeout(&event, wait) == 0 : SDL_PollEvent(&event) == 0) return;
  do {
    handle(event, keys);
  } while (SDL_PollEvent(&event) != 0);
  display_.fitToFrame();
}

void WindowBackend::handle(const SDL_Event& event, live::KeyQueue& keys) {
  switch (event.type) {
    case SDL_QUIT: throw ProgramEnd{kExitQuit, {}};
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramEnd{kExitQuit, {}};
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        display_.redraw();
      break;
    // Lost targets need only a new drawing, but after a device reset the textures themselves are
    // gone and must be made again first.
    case SDL_RENDER_TARGETS_RESET: display_.redraw(); break;
    case SDL_RENDER_DEVICE_RESET: display_.reset(); break;
    case SDL_KEYDOWN: {
      const KeyAction action = actionOf(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
      if (action.type == KeyAction::Type::key) offer(action.key, keys);
      if (action.type == KeyAction::Type::fullscreen) display_.toggleFullscreen();
      if (action.type == KeyAction::Type::saveFrame) saveFrame();
      if (action.type == KeyAction::Type::mute) audio_.setMuted(!audio_.muted());
      break;
    }
    case SDL_TEXTINPUT:
      // An entry without a key stands for text that cannot be typed into the program, and is
      // answered with a beep.
      for (const std::optional<Key>& key : keysOfText(event.text.text)) {
        if (key) {
          offer(*key, keys);
        } else {
          beep();
        }
      }
      break;
    default: break;
  }
}

void WindowBackend::offer(Key key, live::KeyQueue& keys) {
  if (!keys.offer(key)) beep();
}

void WindowBackend::saveFrame() {
  // Until a picture has been shown there is no frame to save, so the command does nothing.
  if (pictures_ == 0) return;
  const SavedFrame saved = window::saveFrame(frame(), frameFolder_, std::time(nullptr));
  if (saved.path) {
    std::cout << printable(*saved.path) << std::endl;
  } else {
    std::cerr << program_ << ": " << saved.failure << std::endl;
    beep();
  }
}

}  // namespace gourd::window
