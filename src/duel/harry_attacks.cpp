// Harry's attack.
#include "duel/duel.h"

namespace gourd {

void harryAttacks(Game&) {}

}  // namespace gourd
