// The superpower vampirism.
#include "powers/powers.h"

namespace gourd {

void vampirism(Game&) {}

}  // namespace gourd
