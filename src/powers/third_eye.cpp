// The superpower thirdEye.
#include "powers/powers.h"

namespace gourd {

void thirdEye(Game&) {}

}  // namespace gourd
