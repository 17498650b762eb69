// The tie interlude.
#include "duel/duel.h"

namespace gourd {

void tieInterlude(Game&) {}

}  // namespace gourd
