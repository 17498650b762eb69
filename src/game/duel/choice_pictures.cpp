// The six choice pictures: a heading naming the fighter, five blips of the
// fighter's side, and the picture in its colour from column 15 of row 3.
#include "core/cp437.h"
#include "core/palette.h"
#include "game/core/piece.h"
#include "game/duel/choice_art.h"
#include "game/duel/duel.h"
#include "game/sprites/sprites.h"

namespace gourd {

namespace {

constexpr int kHeadingRow = 1;
constexpr int kHeadingColumn = 5;
constexpr int kBlips = 5;

void harryHeading(Game& game) {
  game.console.setColour(kLightGrey);
  drawPiece(game, {kHeadingRow, kHeadingColumn, "Harry chose..."_cp});
}

void beanHeading(Game& game) {
  setBeanColour(game);
  game.console.moveCursor(kHeadingRow, kHeadingColumn);
  game.console.printText(game.state.beanName);
  game.console.printLine(" chose..."_cp);
}

// What tells the fighters' pictures apart besides the picture itself.
struct Side {
  void (*heading)(Game&);
  void (*blip)(Game&);
};

constexpr Side kHarry{harryHeading, blipLow};
constexpr Side kBean{beanHeading, blipHigh};

struct ChoiceShow {
  const Side& side;
  const art::Picture& picture;
  int colour;
};

constexpr ChoiceShow kHarryPaper{kHarry, art::kPaper, kLightGrey};
constexpr ChoiceShow kHarryRock{kHarry, art::kHarryRock, kDarkGrey};
constexpr ChoiceShow kHarryScissors{kHarry, art::kScissors, kBrown};
constexpr ChoiceShow kBeanPaper{kBean, art::kPaper, kBrightWhite};
constexpr ChoiceShow kBeanRock{kBean, art::kBeanRock, kDarkGrey};
constexpr ChoiceShow kBeanScissors{kBean, art::kScissors, kLightGrey};

void showChoice(Game& game, const ChoiceShow& show) {
  Console& con = game.console;
  con.clearScreen();
  show.side.heading(game);
  for (int i = 0; i < kBlips; ++i) show.side.blip(game);
  con.moveCursor(art::kTopRow, 1);
  con.setColour(show.colour);
  // The empty zoned print blanks columns 1 to 14 and leaves the row at column 15.
  for (std::string_view row : show.picture) {
    con.printZoned("");
    con.printLine(row);
  }
}

}  // namespace

void showBeanPaper(Game& game) { showChoice(game, kBeanPaper); }
void showBeanScissors(Game& game) { showChoice(game, kBeanScissors); }
void showBeanRock(Game& game) { showChoice(game, kBeanRock); }
void showHarryPaper(Game& game) { showChoice(game, kHarryPaper); }
void showHarryScissors(Game& game) { showChoice(game, kHarryScissors); }
void showHarryRock(Game& game) { showChoice(game, kHarryRock); }

}  // namespace gourd
