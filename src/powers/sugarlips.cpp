// The superpower waternose.
#include "powers/powers.h"

namespace gourd {

void waternose(Game&) {}

}  // namespace gourd
