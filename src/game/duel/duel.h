// The duel: the throw and its pictures, both attacks, the evil power, the tie
// interlude, the riddle screen, and the message line and blips they share.
#pragma once

#include <string_view>

#include "game/core/game.h"

namespace gourd {

void sayCentred(Game& game, std::string_view text);
void blipLow(Game& game);
void blipHigh(Game& game);

void showBeanPaper(Game& game);
void showBeanScissors(Game& game);
void showBeanRock(Game& game);
void showHarryPaper(Game& game);
void showHarryScissors(Game& game);
void showHarryRock(Game& game);

void playRockPaperScissors(Game& game);
void beanAttacks(Game& game);
void harryAttacks(Game& game);
void evilPowerAnimation(Game& game);
void tieInterlude(Game& game);
void showRiddle(Game& game);

// The riddle screen's tune, by which a transcript shows that a riddle came.
inline constexpr std::string_view kRiddleTune = "o1 l16 t140 f e o0 b.";

}  // namespace gourd
