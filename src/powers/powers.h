// The bean's ten superpowers: their table, their dispatch, and the frame
// that all ten share.
#pragma once

#include <array>
#include <string_view>

#include "game/game.h"

namespace gourd {

void sugarlips(Game& game);
void waternose(Game& game);
void flatulence(Game& game);
void thirdEye(Game& game);
void vampirism(Game& game);
void lavaBreath(Game& game);
void attractiveness(Game& game);
void frogTongue(Game& game);
void weirdBirthmark(Game& game);
void spaceAgeGlasses(Game& game);

struct Superpower {
  std::string_view name;
  void (*procedure)(Game&);
  std::string_view spamText;
  int harryChange;
  int beanChange;
};

// Indexed by powerIndex.
extern const std::array<Superpower, 10> kSuperpowers;

void useSuperpower(Game& game);

// The name spam: 1000 times a random colour from 5 to 15 and the text,
// running on along the lines, without sound or pause.
void spamName(Game& game, std::string_view text);

// Common frame steps 1 to 3: clear, the power's name spam, clear.
void openSuperpower(Game& game, int index);
// The last step: the hit-point changes of the table.
void applySuperpowerDamage(Game& game, int index);

}  // namespace gourd
