// The win and lose screens.
#include "game/game_flow.h"

namespace gourd {

void showWinScreen(Game&) {}
void showLoseScreen(Game&) {}

}  // namespace gourd
