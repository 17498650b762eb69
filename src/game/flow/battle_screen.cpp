// The battle screen: arena, message box and credits box, both fighters'
// names and hit points, the ground with its red marks, and the two sprites.
#include <array>

#include "core/cp437.h"
#include "core/palette.h"
#include "game/core/piece.h"
#include "game/flow/game_flow.h"
#include "game/flow/screen_rows.h"
#include "game/sprites/sprites.h"

namespace gourd {

namespace {

// Rebuilds the whole screen from the game state on each call, painting in layers where later
// output covers earlier. The frames are printed line after line from wherever the cursor stands,
// so they come straight after the clear; labels and ground then go to fixed positions inside them,
// and the two sprites come last, leaving their colour in force for the caller.
constexpr ScreenRow kTopBar = edgedRow("█"_cp, "▀"_cp);
constexpr ScreenRow kSideRow = edgedRow("█"_cp, " ");
constexpr ScreenRow kBottomBar = edgedRow("█"_cp, "▄"_cp);

// The run counts are the box's height: 1 + 14 + 1 = 16 rows for the arena, then 3 and 3, which
// makes 22.
struct FramedBox {
  int colour;
  std::array<RowRun, 3> rows;
};

// Rows 1 to 22, top to bottom. The arena closes with a top bar, whose
// inside the ground texture covers afterwards.
constexpr std::array<FramedBox, 3> kFrames = {{
    {kCyan, {{{textOf(kTopBar), 1}, {textOf(kSideRow), 14}, {textOf(kTopBar), 1}}}},
    {kLightCyan, {{{textOf(kTopBar), 1}, {textOf(kSideRow), 1}, {textOf(kBottomBar), 1}}}},
    {kCyan, {{{textOf(kTopBar), 1}, {textOf(kSideRow), 1}, {textOf(kBottomBar), 1}}}},
}};

// Starting at column 3, the 76 characters end at column 78, clear of the right edge at 80.
constexpr Piece kCredits{21, 3, "No beans were harmed in the making of this feud. The spleen had it coming..."_cp};
static_assert(kCredits.text.size() == 76);
constexpr int kNameRow = 2;
constexpr int kHitPointsRow = 3;
constexpr Piece kHarryName{kNameRow, 58, "Dudor iri Ruda Vevaze"_cp};
constexpr int kBeanLabelColumn = 3;
constexpr int kHarryHitPointsColumn = 75;

constexpr int kGroundRow = 14;
constexpr auto kGroundLineCells = [] {
  std::array<char, 78> cells{};
  cells.fill('_');
  return cells;
}();
// Views the array above without copying it, so that array must keep static storage.
constexpr std::string_view kGroundLine{kGroundLineCells.data(), kGroundLineCells.size()};
constexpr std::string_view kGroundTexture =
    "▓░▓*▓█▓▓*▓**▓▓█*░▓░*▓█░▓*█░▓*█░▓*▓█▓▓*▓**▓▓█*░▓░*▓█░▓*█░▓*█░▓*▓█▓▓*▓**▓▓█*░▓░*"_cp;
static_assert(kGroundTexture.size() == 78);
// 78 cells from column 2 end at column 79, so the arena's side edges at 1 and 80 survive.
constexpr std::array<Piece, 3> kGround = {{
    {kGroundRow, 2, kGroundLine},
    {kGroundRow + 1, 2, kGroundTexture},
    {kGroundRow + 2, 2, kGroundTexture},
}};

constexpr std::array<int, 11> kMarkColumns = {5, 8, 16, 18, 22, 30, 35, 48, 55, 60, 68};

void drawFrames(Console& con) {
  for (const FramedBox& box : kFrames) {
    con.setColour(box.colour);
    for (const RowRun& run : box.rows) printRun(con, run);
  }
}

void drawLabels(Game& game) {
  Console& con = game.console;
  con.setColour(kLightCyan);
  drawPiece(game, kCredits);
  drawPiece(game, {kNameRow, kBeanLabelColumn, game.state.beanName});
  con.moveCursor(kHitPointsRow, kBeanLabelColumn);
  con.printNumber(game.state.beanHitPoints, true);
  drawPiece(game, kHarryName);
  con.moveCursor(kHitPointsRow, kHarryHitPointsColumn);
  con.printNumber(game.state.harryHitPoints, true);
}

// The red marks share row 14 with the green line and must follow it, or the line would overwrite
// them.
void drawGround(Game& game) {
  game.console.setColour(kGreen);
  drawPieces(game, kGround);
  game.console.setColour(kRed);
  for (const int column : kMarkColumns) drawPiece(game, {kGroundRow, column, "*"_cp});
}

}  // namespace

void drawBattleScreen(Game& game) {
  game.console.clearScreen();
  drawFrames(game.console);
  drawLabels(game);
  drawGround(game);
  drawBean(game);
  drawSpleen(game);
}

}  // namespace gourd
