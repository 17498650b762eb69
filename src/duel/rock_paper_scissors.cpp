// The rock-paper-scissors throw.
#include "duel/duel.h"

namespace gourd {

void playRockPaperScissors(Game& game) { game.state.turnResult = "Tie"; }

}  // namespace gourd
