// The superpower table and its dispatch.
#include "game/powers/powers.h"

namespace gourd {

const std::array<Superpower, 10> kSuperpowers = {{
    {.name = "SUGARLIPS", .procedure = sugarlips, .spamText = "SUGARLIPS! ", .harryChange = -3},
    {.name = "WATERNOSE", .procedure = waternose, .spamText = "WATERNOSE! ", .harryChange = -3},
    {.name = "FLATULENCE", .procedure = flatulence, .spamText = " FLATULENCE! ", .harryChange = -4},
    {.name = "THIRD EYE", .procedure = thirdEye, .spamText = "THIRD EYE! ", .harryChange = -4},
    {.name = "VAMPIRISM", .procedure = vampirism, .spamText = "VAMPIRISM! ", .harryChange = -3, .beanChange = +3},
    {.name = "LAVA BREATH", .procedure = lavaBreath, .spamText = "LAVA BREATH! ", .harryChange = -5},
    {.name = "ATTRACTIVENESS", .procedure = attractiveness, .spamText = "ATTRACTIVENESS! "},
    {.name = "FROG TONGUE", .procedure = frogTongue, .spamText = "FROG TONGUE! ", .harryChange = -6},
    {.name = "WEIRD BIRTHMARK", .procedure = weirdBirthmark, .spamText = " WEIRD  BIRTHMARK! ", .harryChange = -6},
    {.name = "SPACE-AGE GLASSES", .procedure = spaceAgeGlasses, .spamText = "SPACE-AGE  GLASSES! ", .harryChange = -6},
}};

void useSuperpower(Game& game) {
  const int index = game.state.powerIndex;
  if (index < 0 || index >= static_cast<int>(kSuperpowers.size())) return;
  kSuperpowers[static_cast<std::size_t>(index)].procedure(game);
}

}  // namespace gourd
