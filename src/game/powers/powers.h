// The bean's ten superpowers: their table, their dispatch, and the frame
// that all ten share.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "game/core/game.h"
#include "game/core/piece.h"
#include "game/sprites/sprites.h"

namespace gourd {

void sugarlips(Game& game);
void waternose(Game& game);
void flatulence(Game& game);
void thirdEye(Game& game);
void vampirism(Game& game);
void lavaBreath(Game& game);
void attractiveness(Game& game);
void frogTongue(Game& game);
void weirdBirthmark(Game& game);
void spaceAgeGlasses(Game& game);

struct Superpower {
  std::string_view name;
  void (*procedure)(Game&);
  std::string_view spamText;
  int harryChange = 0;
  int beanChange = 0;
};

// The powerIndex of each power: its row in kSuperpowers.
enum SuperpowerIndex : int {
  kSugarlipsIndex = 0,
  kWaternoseIndex = 1,
  kFlatulenceIndex = 2,
  kThirdEyeIndex = 3,
  kVampirismIndex = 4,
  kLavaBreathIndex = 5,
  kAttractivenessIndex = 6,
  kFrogTongueIndex = 7,
  kWeirdBirthmarkIndex = 8,
  kSpaceAgeGlassesIndex = 9,
};

// Indexed by powerIndex.
extern const std::array<Superpower, 10> kSuperpowers;

void useSuperpower(Game& game);

// What a power shows after its name spam: pieces in the bean's colour, then
// the bean's rows, then the standard spleen. Third eye draws nothing here.
struct OpeningPicture {
  bool drawn = true;
  std::span<const Piece> beanPieces{};
  BeanDrawing bean{};
};

inline constexpr OpeningPicture kStandardOpening{};

// The name spam: 1000 times a random colour from 5 to 15 and the text,
// running on along the lines, without sound or pause.
void spamName(Game& game, std::string_view text);

// The frame's start: clear, the power's name spam, clear.
void openSuperpower(Game& game, int index);
void drawOpeningPicture(Game& game, const OpeningPicture& opening);
// The last step: the hit-point changes of the table.
void applySuperpowerDamage(Game& game, int index);

// A whole superpower: the frame above around the power's own animation.
void runSuperpower(Game& game, int index, const OpeningPicture& opening, void (*animation)(Game&));

}  // namespace gourd
