// The title screen: the magenta box, the title line, the fanfare and the
// caption that only follows once the fanfare has ended.
#include <array>

#include "core/cp437.h"
#include "core/palette.h"
#include "game/core/piece.h"
#include "game/flow/game_flow.h"
#include "game/flow/screen_rows.h"

namespace gourd {

namespace {

constexpr ScreenRow kFullBar = edgedRow("█"_cp, "█"_cp);
constexpr ScreenRow kSideRow = edgedRow("██"_cp, " ");

// Rows 1 to 22: a small compartment for the title over a large one for the
// prompts of character creation.
constexpr std::array<RowRun, 5> kTitleBox = {{
    {textOf(kFullBar), 1},
    {textOf(kSideRow), 3},
    {textOf(kFullBar), 1},
    {textOf(kSideRow), 16},
    {textOf(kFullBar), 1},
}};

constexpr Piece kTitleLine{3, 15, "  G O U R D - K I D N E Y   F E U D  O F  R U I N     "_cp};
static_assert(kTitleLine.text.size() == 54);

// Rising and falling arpeggios, then falling runs of E flat.
constexpr std::string_view kFanfare =
    "Mf o1 l16 t200 c e- g b o2 c o1 b g e- o2 c e- g b o3 c o2 b g e- o3 c e- g b o4 c o3 b g e-  "
    "o2 c e- g b o1 c e- g b l32 o4 e- o3 e- o2 e- o1 e- o4 e- o3 e- o2 e- o1 e- o4 e- o3 e- o2 e- o1 e-";
static_assert(kFanfare.size() == 193);

constexpr Piece kCaption{7, 35, "it's true."_cp};

}  // namespace

void showTitle(Game& game) {
  Console& con = game.console;
  con.clearScreen();
  con.setColour(kMagenta);
  for (const RowRun& run : kTitleBox) printRun(con, run);
  con.setColour(kYellow);
  drawPiece(game, kTitleLine);
  con.playMusic(kFanfare);
  drawPiece(game, kCaption);
}

}  // namespace gourd
