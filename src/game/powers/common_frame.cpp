// What every superpower does first and last.
#include "core/text_rules.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

void drawOpeningPicture(Game& game, const OpeningPicture& opening) {
  if (!opening.drawn) return;
  setBeanColour(game);
  drawPieces(game, opening.beanPieces);
  drawBean(game, opening.bean);
  drawSpleen(game);
}

// Vampirism takes from Harry first and then gives to the bean.
void applyDamage(Game& game, const Superpower& power) {
  addHitPoints(game.state.harryHitPoints, power.harryChange);
  addHitPoints(game.state.beanHitPoints, power.beanChange);
}

}  // namespace

void spamName(Game& game, std::string_view text) {
  Console& con = game.console;
  for (int i = 1; i <= 1000; ++i) {
    con.setColour(roundHalfEven(con.randomFraction() * 10.0 + 5.0));
    con.printText(text);
  }
}

void runSuperpower(Game& game, const Superpower& power) {
  game.console.clearScreen();
  spamName(game, power.spamText);
  game.console.clearScreen();
  drawOpeningPicture(game, power.opening);
  power.animation(game);
  applyDamage(game, power);
}

}  // namespace gourd
