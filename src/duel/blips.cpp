// The random blips of Harry's side and the bean's side.
#include "duel/duel.h"

namespace gourd {

void blipLow(Game&) {}
void blipHigh(Game&) {}

}  // namespace gourd
