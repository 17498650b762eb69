// The bean's attack.
#include "duel/duel.h"

namespace gourd {

void beanAttacks(Game&) {}

}  // namespace gourd
