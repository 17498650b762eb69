// What a front end gives the console: a clock that paces sound, a place to
// put tones, keys, and a view of the screen. The headless platform (tests,
// the replay tool) and the live platform (the real-time front ends)
// implement it.
#pragma once

#include <optional>
#include <string_view>

#include "core/key.h"
#include "core/screen.h"

namespace gourd {

enum class WaitKind { key, line };

class Platform {
 public:
  virtual ~Platform() = default;

  // Time of day in seconds since midnight when the program started.
  virtual double startTimeOfDay() = 0;
  // Seconds since the program started, on the clock that paces the sound.
  virtual double elapsed() = 0;
  // The time of day now, in seconds since midnight: the one clock reading
  // the game makes (it seeds the random numbers), so that a recording can
  // keep every reading and a playback give them back.
  virtual double timeOfDay() { return startTimeOfDay() + elapsed(); }
  // How long before the end of queued sound a new tone may be handed over,
  // so that it joins without a gap. 0 for a virtual clock.
  virtual double toneLead() { return 0.0; }
  // Blocks until elapsed() reaches `seconds`, showing the screen meanwhile.
  virtual void waitUntil(double seconds, const Screen& screen) = 0;
  // The same wait, shown as a wait of `kind`, but a key typed meanwhile
  // ends it early and is handed back: a playback, whose keys come from a
  // recording, watches the keyboard so. Without a keyboard, just the wait.
  virtual std::optional<Key> keyBefore(double seconds, const Screen& screen, WaitKind /*kind*/) {
    waitUntil(seconds, screen);
    return std::nullopt;
  }
  // Puts a tone (hz 0: silence) on the sound timeline at `start` seconds.
  virtual void queueTone(double start, double seconds, double hz) = 0;
  // Stops all sound at once and forgets what is queued.
  virtual void stopSound() = 0;

  // The game starts to wait for a key or a line: show the screen.
  virtual void beginWait(const Screen& screen, WaitKind kind) = 0;
  // The next key; blocks. May end the program by throwing ProgramEnd.
  virtual Key nextKey(const Screen& screen, WaitKind kind) = 0;
  // `cells` cells were just drawn; a front end may show them and pace itself.
  virtual void drew(const Screen& screen, int cells) = 0;
  virtual void beep() = 0;
  // A line for the frame around the screen (a window's title, a terminal's
  // where it has one) on what the program does beside the game, such as a
  // recording playing; empty for none. Outside text in it is the front
  // end's to make safe.
  virtual void caption(std::string_view /*text*/) {}
};

}  // namespace gourd
