// The console the game talks to: screen, keyboard, speaker, music, random
// numbers and clock, with every rule of their use and every range check.
// A value out of range takes the fatal path ("Illegal function call").
#pragma once

#include <string>
#include <string_view>

#include "core/console_observer.h"
#include "core/music.h"
#include "core/platform.h"
#include "core/random.h"
#include "core/screen.h"

namespace gourd {

class Console {
 public:
  explicit Console(Platform& platform);

  // Sees every screen at a wait or a clear, every tone and tune; one at a
  // time, none by default.
  void setObserver(ConsoleObserver* observer) { observer_ = observer ? observer : &unobserved_; }

  // Screen.
  void setScreenMode(int mode);
  void clearScreen();
  void setColour(int foreground);
  void setColour(int foreground, int background);
  void moveCursor(int row, int column);
  void printText(std::string_view text);
  void printLine(std::string_view text = {});
  void printZoned(std::string_view text);
  void printNumber(int value, bool endLine);

  // Keyboard.
  std::string readLine(std::string_view prompt, bool questionMark);
  void waitKey();
  [[noreturn]] void endProgram();
  [[noreturn]] void fatal(std::string_view what);

  // Sound.
  void playTone(double hz, double ticks);
  void playMusic(std::string_view music);

  // Random numbers and the clock.
  float randomFraction() { return random_.fraction(); }
  void reseedFromClock();
  float timeOfDay();

  const Screen& screen() const { return screen_; }
  RandomGenerator& random() { return random_; }
  const MusicSettings& musicSettings() const { return music_; }
  // Seconds since the start on the platform's clock.
  double elapsed() { return platform_.elapsed(); }
  // When all sound handed over so far ends, in seconds since the start.
  double soundEnd() const { return soundEnd_; }

 private:
  void print(std::string_view text);
  void queue(double hz, double seconds);
  [[noreturn]] void breakOff();

  void showScreen(std::string_view at) { observer_->screen(at, platform_.elapsed(), screen_); }
  void showTone(double hz, double ticks) { observer_->tone(platform_.elapsed(), hz, ticks); }

  Platform& platform_;
  ConsoleObserver unobserved_;
  ConsoleObserver* observer_ = &unobserved_;
  Screen screen_;
  RandomGenerator random_;
  MusicSettings music_;
  double soundEnd_ = 0.0;
};

}  // namespace gourd
