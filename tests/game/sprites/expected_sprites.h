// The bean and the spleen painted onto an expected screen from the game's own
// rows, at the places and in the colours a test asks for. What the rows look
// like is checked once, against the battle screen of a golden game.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/cp437.h"
#include "game/sprites/sprites.h"
#include "support/expected_screen.h"

namespace gourd::testkit {

inline constexpr int kBeanFaceRow = 2;

// A sprite row as the screen's rows read, in UTF-8.
inline std::string utf8Of(std::string_view codes) { return cp437ToUtf8(codes); }

struct BeanPainting {
  int column = kBeanColumn;
  int colour = 7;
  bool openFace = false;
  int firstRow = 1;
  int lastRow = 5;
};

inline void paintBean(ExpectedScreen& screen, const BeanPainting& bean) {
  const std::span<const Piece> rows = beanRows();
  for (int n = bean.firstRow; n <= bean.lastRow; ++n) {
    const Piece& row = rows[static_cast<std::size_t>(n - 1)];
    const std::string_view text = n == kBeanFaceRow && bean.openFace ? openBeanFace() : row.text;
    screen.put(row.row, bean.column + row.column, utf8Of(text), bean.colour);
  }
}

struct SpleenPainting {
  int column = kSpleenColumn;
  int colour = kSpleenColour;
  int firstRow = 1;
  int lastRow = 7;
};

inline void paintSpleen(ExpectedScreen& screen, const SpleenPainting& spleen) {
  const std::span<const Piece> rows = spleenRows();
  for (int n = spleen.firstRow; n <= spleen.lastRow; ++n) {
    const Piece& row = rows[static_cast<std::size_t>(n - 1)];
    screen.put(row.row, spleen.column + row.column, utf8Of(row.text), spleen.colour);
  }
}

}  // namespace gourd::testkit
