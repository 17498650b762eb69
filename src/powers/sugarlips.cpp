// The superpower sugarlips.
#include "powers/powers.h"

namespace gourd {

void sugarlips(Game&) {}

}  // namespace gourd
