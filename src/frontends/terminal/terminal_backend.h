// The terminal behind the live platform: the screen through the display,
// keys through the key decoder, and the signals that end, suspend or
// resize the game.
#pragma once

#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"
#include "frontends/terminal/display.h"
#include "frontends/terminal/keyboard.h"
#include "frontends/terminal/terminal_session.h"

namespace gourd::terminal {

class TerminalBackend : public live::Backend {
 public:
  // `audio` stands still while the game is suspended.
  TerminalBackend(TerminalSession& session, live::AudioTimeline& audio);

  bool present(const Screen& screen, bool blinkShown, bool cursorShown) override;
  void service(double seconds, live::KeyQueue& keys) override;
  bool stale() const override { return display_.stale(); }
  void beep() override { display_.beep(); }
  void caption(std::string_view text) override { display_.caption(text); }

 private:
  void endIfAsked();
  void actOnSignals();
  void resized();
  void suspend();

  TerminalSession& session_;
  live::AudioTimeline& audio_;
  Display display_;
  Keyboard keyboard_;
};

}  // namespace gourd::terminal
