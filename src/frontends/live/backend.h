// What a real-time front end does itself, behind the live platform: show a
// screen, take in keys and its own events, beep. The live platform decides
// when: the pace of printing, frames, blinking and every wait are its own.
#pragma once

#include <string_view>

#include "core/screen.h"
#include "frontends/live/key_queue.h"

namespace gourd::live {

class Backend {
 public:
  virtual ~Backend() = default;

  // Shows `screen` with the blinking colours in the given phase and the
  // cursor where the screen has it if `cursorShown`. False when it cannot
  // be shown now (a terminal too small) and something else is shown.
  virtual bool present(const Screen& screen, bool blinkShown, bool cursorShown) = 0;
  // Waits up to `seconds` for input or an event of the front end's own and
  // takes in what came, keys into `keys`; 0 only looks. Throws ProgramEnd
  // when the program must end (a signal, a closed window or terminal).
  virtual void service(double seconds, KeyQueue& keys) = 0;
  // The display shows something else than the last screen presented (a
  // resize, a return from suspension): it is presented again at once.
  virtual bool stale() const = 0;
  virtual void beep() = 0;
  // Shows `text` in the frame around the screen where the front end has a
  // place for it (empty: none); see Platform::caption.
  virtual void caption(std::string_view /*text*/) {}
};

}  // namespace gourd::live
