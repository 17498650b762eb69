// The superpower lavaBreath.
#include "powers/powers.h"

namespace gourd {

void lavaBreath(Game&) {}

}  // namespace gourd
