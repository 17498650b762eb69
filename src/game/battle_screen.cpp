// The battle screen.
#include "game/game_flow.h"

namespace gourd {

void drawBattleScreen(Game&) {}

}  // namespace gourd
