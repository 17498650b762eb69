// The console's platform in a real terminal with real sound: the screen
// through curses, keys through the key decoder and the 15-key buffer, time
// and tones through the audio timeline, the display's pace, blinking, and
// the signals that end, suspend or resize the game.
#pragma once

#include <chrono>

#include "console/audio/audio_timeline.h"
#include "console/platform.h"
#include "console/terminal/display.h"
#include "console/terminal/keyboard.h"
#include "console/terminal/print_pacer.h"
#include "console/terminal/terminal_session.h"

namespace gourd {

class TerminalPlatform : public Platform {
 public:
  // The display takes a frame at most this often while the game draws.
  static constexpr double kFrameSeconds = 1.0 / 60.0;
  // Colours 16 to 31 are shown and hidden for half of this each.
  static constexpr double kBlinkSeconds = 0.5;

  TerminalPlatform(TerminalSession& session, AudioTimeline& audio);

  double startTimeOfDay() override { return startTimeOfDay_; }
  double elapsed() override { return audio_.elapsed(); }
  double toneLead() override { return audio_.toneLead(); }
  void waitUntil(double seconds, const Screen& screen) override;
  void queueTone(double start, double seconds, double hz) override { audio_.queueTone(start, seconds, hz); }
  void stopSound() override { audio_.stopSound(); }
  void beginWait(const Screen& screen, WaitKind kind) override;
  Key nextKey(const Screen& screen, WaitKind kind) override;
  void drew(const Screen& screen, int cells) override;
  void beep() override;

 private:
  double wallSeconds() const;
  bool blinkShown() const;
  double untilBlinkChange(const Screen& screen) const;
  // Shows the screen now (or, while the terminal is too small, waits for
  // it to grow first).
  void present(const Screen& screen);
  // Acts on signals, then takes in keys for up to `seconds`.
  void service(double seconds, Keyboard::Overflow overflow = Keyboard::Overflow::drop);
  void actOnSignals();
  void suspend();

  TerminalSession& session_;
  AudioTimeline& audio_;
  Display display_;
  Keyboard keyboard_;
  PrintPacer pacer_;
  std::chrono::steady_clock::time_point start_;
  double startTimeOfDay_;
  double lastPresent_ = -1;
  bool lineActive_ = false;  // a line is being read: the cursor shows
};

}  // namespace gourd
