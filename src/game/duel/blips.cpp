// The one-tick random blips: low for Harry's side, high for the bean's.
#include "core/text_rules.h"
#include "game/duel/duel.h"

namespace gourd {

namespace {

constexpr double kLowBase = 100.0;
constexpr double kHighBase = 1000.0;
constexpr double kBlipTicks = 1.0;

// A pitch from base to twice base, the two ends half as likely as the rest.
void blip(Game& game, double base) {
  const int hz = roundHalfEven(base + game.console.randomFraction() * base);
  game.console.playTone(hz, kBlipTicks);
}

}  // namespace

void blipLow(Game& game) { blip(game, kLowBase); }
void blipHigh(Game& game) { blip(game, kHighBase); }

}  // namespace gourd
