// The message line of the battle screen: a text centred on row 18, in
// whatever colour the caller left in force.
#include "core/text_rules.h"
#include "game/duel/duel.h"

namespace gourd {

namespace {
constexpr int kMessageRow = 18;
constexpr double kScreenWidth = 80.0;
}  // namespace

void sayCentred(Game& game, std::string_view text) {
  const int column = roundHalfEven((kScreenWidth - static_cast<double>(text.size())) / 2.0);
  game.console.moveCursor(kMessageRow, column);
  game.console.printLine(text);
}

}  // namespace gourd
