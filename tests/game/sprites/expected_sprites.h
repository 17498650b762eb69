// The bean and the spleen as the tests expect to see them, row by row, for
// painting onto an expected screen.
#pragma once

#include <array>
#include <string_view>

#include "support/expected_screen.h"

namespace gourd::testkit {

struct PictureRow {
  int screenRow;
  int offset;  // from the sprite's column
  std::string_view utf8;
};

inline constexpr std::array<PictureRow, 5> kBeanPicture = {{
    {9, 0, "▄█▀█▀█▄"},
    {10, 0, "██▀▀▀██"},
    {11, -2, "▄▀███████▀▄"},
    {12, 0, "▀█████▀"},
    {13, 0, "▄█▀▀▀█▄"},
}};
inline constexpr std::string_view kBeanOpenFace = "█ ▀▀▀ █";

inline constexpr std::array<PictureRow, 7> kSpleenPicture = {{
    {7, 1, "▀█▀ ▀█▀"},
    {8, 2, "█▄ ▄█"},
    {9, 0, "▄█▀▀█▀▀█▄"},
    {10, 1, "██▄█▄██"},
    {11, -3, "█▄▄▄▄▄███▄▄▄▄▄█"},
    {12, 2, "█▓*▓█"},
    {13, 0, "▄███████▄"},
}};

struct BeanPainting {
  int column = 10;
  int colour = 7;
  bool openFace = false;
  int firstRow = 1;
  int lastRow = 5;
};

inline void paintBean(ExpectedScreen& screen, const BeanPainting& bean) {
  for (int n = bean.firstRow; n <= bean.lastRow; ++n) {
    const PictureRow& row = kBeanPicture[static_cast<std::size_t>(n - 1)];
    const std::string_view text = n == 2 && bean.openFace ? kBeanOpenFace : row.utf8;
    screen.put(row.screenRow, bean.column + row.offset, text, bean.colour);
  }
}

struct SpleenPainting {
  int column = 59;
  int colour = 13;
  int firstRow = 1;
  int lastRow = 7;
};

inline void paintSpleen(ExpectedScreen& screen, const SpleenPainting& spleen) {
  for (int n = spleen.firstRow; n <= spleen.lastRow; ++n) {
    const PictureRow& row = kSpleenPicture[static_cast<std::size_t>(n - 1)];
    screen.put(row.screenRow, spleen.column + row.offset, row.utf8, spleen.colour);
  }
}

}  // namespace gourd::testkit
