// The superpower table and its dispatch.
#include "game/powers/powers.h"

namespace gourd {

// Ties each superpower's name and texts to its opening picture, its animation function and the
// changes it makes, and starts the one the game state selects. useSuperpower reads powerIndex and
// hands the matching row to runSuperpower, so the order of the rows carries meaning: index 0 gives
// SUGARLIPS and index 9 SPACE-AGE GLASSES, and moving a row changes what an index gives. A field a
// row leaves out keeps the default of Superpower, as harryChange does for ATTRACTIVENESS.
const std::array<Superpower, kSuperpowerCount> kSuperpowers = {{
    {.name = "SUGARLIPS",
     .spamText = "SUGARLIPS! ",
     .opening = kStandardOpening,
     .animation = sugarlipsAnimation,
     .harryChange = -3},
    {.name = "WATERNOSE",
     .spamText = "WATERNOSE! ",
     .opening = kStandardOpening,
     .animation = waternoseAnimation,
     .harryChange = -3},
    {.name = "FLATULENCE",
     .spamText = " FLATULENCE! ",
     .opening = kFlatulenceOpening,
     .animation = flatulenceAnimation,
     .harryChange = -4},
    {.name = "THIRD EYE",
     .spamText = "THIRD EYE! ",
     .opening = kNoOpening,
     .animation = thirdEyeAnimation,
     .harryChange = -4},
    {.name = "VAMPIRISM",
     .spamText = "VAMPIRISM! ",
     .opening = kStandardOpening,
     .animation = vampirismAnimation,
     .harryChange = -3,
     .beanChange = +3},
    {.name = "LAVA BREATH",
     .spamText = "LAVA BREATH! ",
     .opening = kStandardOpening,
     .animation = lavaBreathAnimation,
     .harryChange = -5},
    {.name = "ATTRACTIVENESS",
     .spamText = "ATTRACTIVENESS! ",
     .opening = kAttractivenessOpening,
     .animation = attractivenessAnimation},
    {.name = "FROG TONGUE",
     .spamText = "FROG TONGUE! ",
     .opening = kStandardOpening,
     .animation = frogTongueAnimation,
     .harryChange = -6},
    {.name = "WEIRD BIRTHMARK",
     .spamText = " WEIRD  BIRTHMARK! ",
     .opening = kStandardOpening,
     .animation = weirdBirthmarkAnimation,
     .harryChange = -6},
    {.name = "SPACE-AGE GLASSES",
     .spamText = "SPACE-AGE  GLASSES! ",
     .opening = kSpaceAgeGlassesOpening,
     .animation = spaceAgeGlassesAnimation,
     .harryChange = -6},
}};

void useSuperpower(Game& game) {
  const int index = game.state.powerIndex;
  // An index outside the table ends the call with nothing run. The test is made on the signed
  // value, since -1 cast to size_t would become a huge subscript.
  if (index < 0 || index >= static_cast<int>(kSuperpowers.size())) return;
  runSuperpower(game, kSuperpowers[static_cast<std::size_t>(index)]);
}

}  // namespace gourd
