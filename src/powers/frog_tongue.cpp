// The superpower frogTongue.
#include "powers/powers.h"

namespace gourd {

void frogTongue(Game&) {}

}  // namespace gourd
