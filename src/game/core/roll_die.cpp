// The die: 0 to 9, 0 half as likely as each other value.
#include "game/core/die.h"

#include "core/text_rules.h"

namespace gourd {

void rollDie(Game& game) {
  for (;;) {
    game.console.reseedFromClock();
    const int value = roundHalfEven(game.console.randomFraction() * 10.0);
    if (value <= 9) {
      game.state.roll = static_cast<std::int16_t>(value);
      return;
    }
  }
}

}  // namespace gourd
