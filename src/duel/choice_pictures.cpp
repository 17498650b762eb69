// The six choice pictures.
#include "duel/duel.h"

namespace gourd {

void showBeanPaper(Game&) {}
void showBeanScissors(Game&) {}
void showBeanRock(Game&) {}
void showHarryPaper(Game&) {}
void showHarryScissors(Game&) {}
void showHarryRock(Game&) {}

}  // namespace gourd
