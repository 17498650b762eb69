// Picture pieces: a text at its place on the screen, the unit that the
// game's pictures are drawn in.
#pragma once

#include <span>
#include <string_view>

#include "game/core/game.h"

namespace gourd {

struct Piece {
  int row;
  int column;
  std::string_view text;
};

// moveCursor to the piece's place and printLine of its text, in the colour
// in force; the cursor ends at column 1 of the next row.
void drawPiece(Game& game, const Piece& piece);
void drawPieces(Game& game, std::span<const Piece> pieces);

}  // namespace gourd
