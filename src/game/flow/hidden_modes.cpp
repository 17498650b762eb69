// The two hidden shows that replace a duel: the superpower gallery and the
// riddle marathon. Both leave a game without turns and both fighters at 0.
#include <algorithm>
#include <array>

#include "core/palette.h"
#include "game/duel/duel.h"
#include "game/flow/game_flow.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

constexpr int kMarathonRiddles = 10;

std::array<const Superpower*, kSuperpowerCount> superpowersByName() {
  std::array<const Superpower*, kSuperpowerCount> byName{};
  std::transform(kSuperpowers.begin(), kSuperpowers.end(), byName.begin(),
                 [](const Superpower& power) { return &power; });
  std::sort(byName.begin(), byName.end(), [](const Superpower* a, const Superpower* b) { return a->name < b->name; });
  return byName;
}

// Whatever the show did to the hit points is discarded.
void endShow(Game& game) {
  game.console.setColour(kBlack, kBlackBackground);
  game.state.beanHitPoints = 0;
  game.state.harryHitPoints = 0;
}

}  // namespace

// The superpowers in the alphabetical order of their names, then Harry's
// evil power and one riddle.
void superpowerGallery(Game& game) {
  game.console.clearScreen();
  game.state.skipTurns = 1;
  for (const Superpower* power : superpowersByName()) runSuperpower(game, *power);
  evilPowerAnimation(game);
  showRiddle(game);
  endShow(game);
}

void riddleMarathon(Game& game) {
  game.state.skipTurns = 1;
  for (int n = 1; n <= kMarathonRiddles; ++n) {
    showRiddle(game);
    game.console.waitKey();
  }
  endShow(game);
}

}  // namespace gourd
