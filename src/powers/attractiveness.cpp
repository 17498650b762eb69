// The superpower attractiveness.
#include "powers/powers.h"

namespace gourd {

void attractiveness(Game&) {}

}  // namespace gourd
