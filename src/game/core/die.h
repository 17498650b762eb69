// The die that decides every chance in the game.
#pragma once

#include "game/core/game.h"

namespace gourd {

// Reseeds from the clock and sets roll to 0 to 9, 0 half as likely as each
// other value.
void rollDie(Game& game);

}  // namespace gourd
