// What the opening of a game should look like, typed here on its own, and
// the die's rule for working out the rolls a test should expect.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/random.h"
#include "core/text_rules.h"
#include "support/expected_screen.h"

namespace gourd::testkit {

inline const std::string kTitleBar = repeat("█", 80);
inline const std::string kTitleSide = "██" + std::string(76, ' ') + "██";
inline constexpr std::string_view kTitleLine = "  G O U R D - K I D N E Y   F E U D  O F  R U I N     ";

// The title screen once showTitle is done.
inline ExpectedScreen titleScreen() {
  ExpectedScreen screen;
  for (int row = 1; row <= 22; ++row) screen.put(row, 1, row == 1 || row == 5 || row == 22 ? kTitleBar : kTitleSide, 5);
  screen.put(3, 15, kTitleLine, 14);
  screen.put(7, 35, "it's true.", 14);
  return screen;
}

// " has NAME." by powerIndex.
inline constexpr std::array<std::string_view, 10> kPowerLines = {
    " has SUGARLIPS.",       " has WATERNOSE.",         " has FLATULENCE.",     " has THIRD EYE.",
    " has VAMPIRISM.",       " has LAVA BREATH.",       " has ATTRACTIVENESS.", " has FROG TONGUE.",
    " has WEIRD BIRTHMARK.", " has SPACE-AGE GLASSES.",
};

// The number form: a blank or a minus sign, the digits, a blank.
inline std::string numberForm(int value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

// The three rolls of character creation from the generator as it stands and
// the clock reading that all three share (creation takes no time between
// them): reseed, draw, round half to even, draw again on 10.
inline std::array<int, 3> creationRolls(RandomGenerator random, float timeOfDay) {
  std::array<int, 3> rolls{};
  for (int& roll : rolls) {
    do {
      random.reseed(timeOfDay);
      roll = roundHalfEven(random.fraction() * 10.0);
    } while (roll == 10);
  }
  return rolls;
}

}  // namespace gourd::testkit
