// The console the game talks to: screen, keyboard, speaker, music, random
// numbers and clock, with every rule of their use and every range check.
// A value out of range takes the fatal path ("Illegal function call").
#pragma once

#include <string>
#include <string_view>

#include "console/music.h"
#include "console/platform.h"
#include "console/random.h"
#include "console/screen.h"

namespace gourd {

class Console {
 public:
  explicit Console(Platform& platform);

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
  // When all sound handed over so far ends, in seconds since the start.
  double soundEnd() const { return soundEnd_; }

 private:
  void print(std::string_view text);
  void queue(double hz, double seconds);
  [[noreturn]] void breakOff();

  Platform& platform_;
  Screen screen_;
  RandomGenerator random_;
  MusicSettings music_;
  double soundEnd_ = 0.0;
};

}  // namespace gourd
