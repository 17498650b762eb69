// The superpower table and its dispatch.
#include "game/powers/powers.h"

namespace gourd {

const std::array<Superpower, 10> kSuperpowers = {{
    {"SUGARLIPS", sugarlips, "SUGARLIPS! ", -3, 0},
    {"WATERNOSE", waternose, "WATERNOSE! ", -3, 0},
    {"FLATULENCE", flatulence, " FLATULENCE! ", -4, 0},
    {"THIRD EYE", thirdEye, "THIRD EYE! ", -4, 0},
    {"VAMPIRISM", vampirism, "VAMPIRISM! ", -3, +3},
    {"LAVA BREATH", lavaBreath, "LAVA BREATH! ", -5, 0},
    {"ATTRACTIVENESS", attractiveness, "ATTRACTIVENESS! ", 0, 0},
    {"FROG TONGUE", frogTongue, "FROG TONGUE! ", -6, 0},
    {"WEIRD BIRTHMARK", weirdBirthmark, " WEIRD  BIRTHMARK! ", -6, 0},
    {"SPACE-AGE GLASSES", spaceAgeGlasses, "SPACE-AGE  GLASSES! ", -6, 0},
}};

void useSuperpower(Game& game) {
  const int index = game.state.powerIndex;
  if (index < 0 || index >= static_cast<int>(kSuperpowers.size())) return;
  kSuperpowers[static_cast<std::size_t>(index)].procedure(game);
}

}  // namespace gourd
