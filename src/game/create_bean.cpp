// Character creation: name, colour, line-up, rolled values and hidden codes.
#include "console/text_rules.h"
#include "game/game_flow.h"

namespace gourd {

void createBean(Game& game) {
  Console& con = game.console;
  GameState& s = game.state;
  con.setColour(15);
  con.moveCursor(10, 5);
  s.beanName = con.readLine("What is your bean's name", true);
  const std::string name = upperCase(s.beanName);
  if (name == "QUIT" || name == "EXIT") con.endProgram();
}

}  // namespace gourd
