// Harry's evil power.
#include "duel/duel.h"

namespace gourd {

void evilPowerAnimation(Game&) {}

}  // namespace gourd
