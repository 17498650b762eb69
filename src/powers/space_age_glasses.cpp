// The superpower spaceAgeGlasses.
#include "powers/powers.h"

namespace gourd {

void spaceAgeGlasses(Game&) {}

}  // namespace gourd
