// The title screen.
#include "game/game_flow.h"

namespace gourd {

void showTitle(Game&) {}

}  // namespace gourd
