// The superpower gallery and the riddle marathon.
#include "game/game_flow.h"

namespace gourd {

void superpowerGallery(Game&) {}
void riddleMarathon(Game&) {}

}  // namespace gourd
