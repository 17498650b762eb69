// Outcome tables read by a die roll: each entry covers the rolls up to its
// last roll, with its message and what it does after the message.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "game/core/game.h"

namespace gourd {

struct RollOutcome {
  int lastRoll;
  std::string_view message;
  int beanChange = 0;
  int harryChange = 0;
  // Played after a key press, before the hit-point changes.
  void (*special)(Game&) = nullptr;
};

// The first entry whose last roll is not below the roll; tables end at 9.
template <std::size_t N>
const RollOutcome& outcomeOfRoll(const std::array<RollOutcome, N>& table, int roll) {
  for (const RollOutcome& outcome : table)
    if (roll <= outcome.lastRoll) return outcome;
  return table.back();
}

// The message centred on the message line, then the special with its key
// wait, then the hit-point changes.
void playOutcome(Game& game, const RollOutcome& outcome);

}  // namespace gourd
