// The superpower weirdBirthmark.
#include "powers/powers.h"

namespace gourd {

void weirdBirthmark(Game&) {}

}  // namespace gourd
