// Drawing picture pieces.
#include "game/core/piece.h"

namespace gourd {

void drawPiece(Game& game, const Piece& piece) {
  game.console.moveCursor(piece.row, piece.column);
  game.console.printLine(piece.text);
}

// Pieces are drawn in the order given, so where two overlap the later one stays visible.
void drawPieces(Game& game, std::span<const Piece> pieces) {
  for (const Piece& piece : pieces) drawPiece(game, piece);
}

}  // namespace gourd
