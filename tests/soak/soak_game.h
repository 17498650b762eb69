// One whole game of the soak on a console of its own: a platform that
// plays the player's part and checks, at every wait, clear and drawing,
// what must always hold.
#pragma once

#include <cstdint>
#include <string>

#include "soak_screens.h"

namespace gourd::soak {

enum class Result { win, lose, hiddenMode, failed };

struct GameReport {
  Result result = Result::failed;
  std::string plan;      // what the player meant to do
  double startTime = 0;  // seconds since midnight
  double seconds = 0;    // time played, on the game's clock
  int turns = 0;
  long tones = 0;
  long tunes = 0;
  std::string fault;  // why the game failed
};

GameReport playOneGame(std::uint64_t seed);

}  // namespace gourd::soak
