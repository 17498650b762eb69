// The two hidden shows that replace a duel: the superpower gallery and the
// riddle marathon. Both leave a game without turns and both fighters at 0.
#include <array>

#include "core/palette.h"
#include "game/duel/duel.h"
#include "game/flow/game_flow.h"
#include "game/powers/powers.h"

namespace gourd {

namespace {

// The superpowers in the alphabetical order of their names, then Harry's
// evil power and one riddle.
constexpr std::array<void (*)(Game&), 12> kGallery = {
    attractiveness, flatulence, frogTongue,  lavaBreath,     spaceAgeGlasses,    sugarlips,
    thirdEye,       vampirism,  waternose,   weirdBirthmark, evilPowerAnimation, showRiddle,
};

constexpr int kMarathonRiddles = 10;

// Whatever the show did to the hit points is discarded.
void endShow(Game& game) {
  game.console.setColour(kBlack, kBlackBackground);
  game.state.beanHitPoints = 0;
  game.state.harryHitPoints = 0;
}

}  // namespace

void superpowerGallery(Game& game) {
  game.console.clearScreen();
  game.state.skipTurns = 1;
  for (auto* show : kGallery) show(game);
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
