// The bean's ten superpowers: their table, their dispatch, and the frame
// that all ten share.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "game/core/game.h"
#include "game/core/piece.h"
#include "game/sprites/sprites.h"

namespace gourd {

// What a power shows after its name spam: pieces in the bean's colour, then
// the bean's rows, then the standard spleen; or nothing at all.
struct OpeningPicture {
  bool drawn = true;
  std::span<const Piece> beanPieces{};
  BeanDrawing bean{};
};

inline constexpr OpeningPicture kStandardOpening{};
inline constexpr OpeningPicture kNoOpening{.drawn = false};
// The openings that set up their power's animation.
extern const OpeningPicture kAttractivenessOpening;
extern const OpeningPicture kFlatulenceOpening;
extern const OpeningPicture kSpaceAgeGlassesOpening;

// Each power's own animation, between its opening picture and its damage.
void sugarlipsAnimation(Game& game);
void waternoseAnimation(Game& game);
void flatulenceAnimation(Game& game);
void thirdEyeAnimation(Game& game);
void vampirismAnimation(Game& game);
void lavaBreathAnimation(Game& game);
void attractivenessAnimation(Game& game);
void frogTongueAnimation(Game& game);
void weirdBirthmarkAnimation(Game& game);
void spaceAgeGlassesAnimation(Game& game);

struct Superpower {
  std::string_view name;
  std::string_view spamText;
  const OpeningPicture& opening;
  void (*animation)(Game&);
  int harryChange = 0;
  int beanChange = 0;
};

inline constexpr std::size_t kSuperpowerCount = 10;

// A power's powerIndex is its row.
extern const std::array<Superpower, kSuperpowerCount> kSuperpowers;

// A whole superpower: clear, its name spam, clear, its opening picture, its
// animation, and last the hit-point changes of its row.
void runSuperpower(Game& game, const Superpower& power);

// The superpower of powerIndex; an index outside the table does nothing.
void useSuperpower(Game& game);

// The name spam: 1000 times a random colour from 5 to 15 and the text,
// running on along the lines, without sound or pause.
void spamName(Game& game, std::string_view text);

}  // namespace gourd
