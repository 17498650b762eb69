// The message line of the battle screen: a text centred on it, in whatever
// colour the caller left in force.
#include "core/screen.h"
#include "core/text_rules.h"
#include "game/core/message_line.h"
#include "game/core/piece.h"
#include "game/duel/duel.h"

namespace gourd {

// Centred on the whole screen width, not on the blanked part of the line.
void sayCentred(Game& game, std::string_view text) {
  const double spare = static_cast<double>(Screen::kColumns) - static_cast<double>(text.size());
  drawPiece(game, {kMessageRow, roundHalfEven(spare / 2.0), text});
}

}  // namespace gourd
