// The superpower flatulence.
#include "powers/powers.h"

namespace gourd {

void flatulence(Game&) {}

}  // namespace gourd
