// Bean and spleen sprites.
#include "sprites/sprites.h"

namespace gourd {

int beanColourOf(std::string_view) { return 7; }
void setBeanColour(Game&) {}
void drawBean(Game&, const BeanDrawing&) {}
void drawSpleen(Game&, const SpleenDrawing&) {}

}  // namespace gourd
