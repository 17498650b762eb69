// What the console shows, as it shows it: the screen at every wait and
// before every clear, every tone and every tune, each at its time on the
// console's clock. Transcripts, recordings and remote front ends watch the
// game through this, whatever platform it runs on.
#pragma once

#include <string_view>

#include "core/screen.h"

namespace gourd {

class ConsoleObserver {
 public:
  virtual ~ConsoleObserver() = default;
  // `at` is "waitKey", "readLine" or "clearScreen"; whoever runs the game
  // adds "exit" or "end-of-keys" at its end.
  virtual void screen(std::string_view /*at*/, double /*t*/, const Screen&) {}
  // A playTone call, reported once its wait for earlier sound is over.
  virtual void tone(double /*t*/, double /*hz*/, double /*ticks*/) {}
  // A playMusic call whose string parsed.
  virtual void music(double /*t*/, std::string_view /*text*/) {}
};

}  // namespace gourd
