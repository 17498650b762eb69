// What every superpower does first and last.
#include "core/text_rules.h"
#include "game/powers/powers.h"

namespace gourd {

void spamName(Game& game, std::string_view text) {
  Console& con = game.console;
  for (int i = 1; i <= 1000; ++i) {
    con.setColour(roundHalfEven(con.randomFraction() * 10.0 + 5.0));
    con.printText(text);
  }
}

void openSuperpower(Game& game, int index) {
  Console& con = game.console;
  con.clearScreen();
  spamName(game, kSuperpowers[static_cast<std::size_t>(index)].spamText);
  con.clearScreen();
}

void drawOpeningPicture(Game& game, const OpeningPicture& opening) {
  if (!opening.drawn) return;
  setBeanColour(game);
  drawPieces(game, opening.beanPieces);
  drawBean(game, opening.bean);
  drawSpleen(game);
}

// Vampirism takes from Harry first and then gives to the bean.
void applySuperpowerDamage(Game& game, int index) {
  const Superpower& power = kSuperpowers[static_cast<std::size_t>(index)];
  addHitPoints(game.state.harryHitPoints, power.harryChange);
  addHitPoints(game.state.beanHitPoints, power.beanChange);
}

void runSuperpower(Game& game, int index, const OpeningPicture& opening, void (*animation)(Game&)) {
  openSuperpower(game, index);
  drawOpeningPicture(game, opening);
  animation(game);
  applySuperpowerDamage(game, index);
}

}  // namespace gourd
