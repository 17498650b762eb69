// The centred message line.
#include "duel/duel.h"

namespace gourd {

void sayCentred(Game&, std::string_view) {}

}  // namespace gourd
