// The riddle screen.
#include "duel/duel.h"

namespace gourd {

void showRiddle(Game&) {}

}  // namespace gourd
