// The game flow: main loop, title, character creation, battle screen,
// turn loop, endings and the hidden modes.
#pragma once

#include "game/core/game.h"

namespace gourd {

[[noreturn]] void runGame(Game& game);
void showTitle(Game& game);
void createBean(Game& game);
void drawBattleScreen(Game& game);
void playTurns(Game& game);
void showWinScreen(Game& game);
void showLoseScreen(Game& game);
void superpowerGallery(Game& game);
void riddleMarathon(Game& game);

}  // namespace gourd
