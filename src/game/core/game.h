// The game's one shared record and the context every game procedure takes:
// the state plus the console, in place of globals.
#pragma once

#include <cstdint>
#include <string>

#include "core/console.h"

namespace gourd {

// The last throw's outcome for the bean.
enum class TurnResult { tie, win, lose };

struct GameState {
  std::string beanName;    // code page 437, at most 8 characters
  std::string beanColour;  // as typed
  std::int16_t roll = 0;
  std::int16_t powerIndex = 0;
  std::int16_t beanHitPoints = 0;
  std::int16_t harryHitPoints = 0;
  TurnResult turnResult = TurnResult::tie;
  std::int16_t skipTurns = 0;
};

struct Game {
  Console& console;
  GameState state;
};

// Hit points are signed 16-bit and never clamped.
inline void addHitPoints(std::int16_t& hitPoints, int change) {
  hitPoints = static_cast<std::int16_t>(hitPoints + change);
}

}  // namespace gourd
