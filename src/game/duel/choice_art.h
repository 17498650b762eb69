// The three choice pictures as rows of text, 18 rows each, shown from
// column 15 of rows 3 to 20. Both rocks share their outline and differ only
// in the shading of ten rows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/cp437.h"
#include "game/core/piece.h"

namespace gourd::art {

// Rows 3 to 20 make 18. A picture listing more rows does not compile, but one listing fewer does,
// and its missing rows become empty texts at the bottom.
inline constexpr std::size_t kPictureRows = 18;
inline constexpr int kTopRow = 3;
// Only the outline pieces below carry this column, and rock() drops it. showChoice reaches column
// 15 through its zoned print instead, so a change here moves no picture.
inline constexpr int kLeftColumn = 15;
using Picture = std::array<std::string_view, kPictureRows>;

// Both fighters show this array, and showChoice sets the colour, so an edit changes both. Each row
// starts one cell further right than the row above: 6 leading blanks put the top edge at column
// 21, 23 put the bottom one at column 38.
inline constexpr Picture kPaper = {
    "      ▀███████████████████████▄        "_cp,
    "       ▀███████████████████████▄                       "_cp,
    "        ▀███████████████████████▄                   "_cp,
    "         ▀███████████████████████▄                "_cp,
    "          ▀███████████████████████▄           "_cp,
    "           ▀███████████████████████▄         "_cp,
    "            ▀███████████████████████▄            "_cp,
    "             ▀███████████████████████▄           "_cp,
    "              ▀███████████████████████▄          "_cp,
    "               ▀███████████████████████▄         "_cp,
    "                ▀███████████████████████▄         "_cp,
    "                 ▀███████████████████████▄     "_cp,
    "                  ▀███████████████████████▄      "_cp,
    "                   ▀███████████████████████▄    "_cp,
    "                    ▀███████████████████████▄     "_cp,
    "                     ▀███████████████████████▄   "_cp,
    "                      ▀███████████████████████▄      "_cp,
    "                       ▀███████████████████████▄    "_cp,
};

inline constexpr Picture kScissors = {
    "                  ▄▄       ▄▄             "_cp,
    "                ▄████▄   ▄████▄          "_cp,
    "               ██▀  ▀██ ██▀  ▀██      "_cp,
    "               ██    ██ ██    ██"_cp,
    "               ██▄  ▄██ ██▄  ▄██"_cp,
    "                ▀████▀   ▀████▀"_cp,
    "                  ▀██▄   ▄██▀  "_cp,
    "                    ▀██ ██▀  "_cp,
    "                     ▀███▀  "_cp,
    "                      ███ "_cp,
    "                     ██ ██  "_cp,
    "                    ██▀ ▀██"_cp,
    "                    ██   ██"_cp,
    "                   ██▀   ▀██"_cp,
    "                   ██     ██"_cp,
    "                  ██▀     ▀██"_cp,
    "                  ██       ██  "_cp,
    "                   ▀       ▀"_cp,
};

namespace detail {

// Must equal the number of outline pieces, because the shading rows are counted from it: 18 - 8
// leaves 10 for each rock.
inline constexpr std::size_t kOutlineRows = 8;
inline constexpr std::size_t kShadedRows = kPictureRows - kOutlineRows;

// The outline that both rocks share, on its screen rows.
inline constexpr std::array<Piece, kOutlineRows> kRockOutline = {{
    {3, kLeftColumn, "                  ▄███▄▄▄██▄             "_cp},
    {4, kLeftColumn, "                 ▄██████████▄            "_cp},
    {5, kLeftColumn, "             ▄▄██████████████▄           "_cp},
    {6, kLeftColumn, "          ▄▄██████████████████          "_cp},
    {8, kLeftColumn, "        ███████████████████████████▄    "_cp},
    {13, kLeftColumn, "   █████████████████████████████████████"_cp},
    {17, kLeftColumn, "  ██████████████████████████████████████"_cp},
    {20, kLeftColumn, "     ▀███████▀████▀  ▀███▀▀█████████▀  "_cp},
}};

using Shading = std::array<std::string_view, kShadedRows>;

// Merges outline and shading from the top down at compile time, taking the next outline piece when
// its row is the current screen row and the next shading text otherwise. Index 0 is row 3, an
// outline row; index 4 is row 7, which no piece claims, so it gets the first shading text.
consteval Picture rock(const Shading& shading) {
  Picture picture{};
  std::size_t outline = 0;
  std::size_t shaded = 0;
  for (std::size_t row = 0; row < kPictureRows; ++row) {
    // Only the next unused piece is compared, so the outline must stay in ascending row order
    // without duplicates. A piece that is passed over blocks those after it, and shading then runs
    // past its end, which stops the build.
    const bool isOutline = outline < kOutlineRows && kRockOutline[outline].row == kTopRow + static_cast<int>(row);
    picture[row] = isOutline ? kRockOutline[outline++].text : shading[shaded++];
  }
  return picture;
}

}  // namespace detail

// These ten texts land, in order, on screen rows 7, 9 to 12, 14 to 16, 18 and 19.
inline constexpr Picture kHarryRock = detail::rock({
    "        ▄██████████▓███▒████████▄▄      "_cp,
    "      ▄███████░████████████▓█████████  "_cp,
    "      ███████████████████████████▒███▄   "_cp,
    "    ▄███████▓████▒████████████████████▄  "_cp,
    "    ██████████████████▓█████▒██████████"_cp,
    "   ███████████▒███████████████████▓█████▄"_cp,
    "  █████░███████████░███▒█████████████████"_cp,
    "  ███████▒██░█████████████████░████▒████▀"_cp,
    "  ▀█████████████▒██████▓███████████████▀"_cp,
    "    ████▒████████████████████████▒████▀"_cp,
});

// Each text falls on the same row as its counterpart in kHarryRock, so a change to the rock's edge
// belongs in both.
inline constexpr Picture kBeanRock = detail::rock({
    "        ▄████▒█████░███░████████▄▄      "_cp,
    "      ▄██████████████████████████████  "_cp,
    "      ███████████████████████████▓███▄   "_cp,
    "    ▄███████░████░████████████████████▄  "_cp,
    "    ██████████████████░█████░██████████"_cp,
    "   █████████████████████████████████████▄"_cp,
    "  █████▒███████████▒█████████████████████"_cp,
    "  ███████░██▒█████████████████▒████░████▀"_cp,
    "  ▀█████████████░██████▓███████████████▀"_cp,
    "    ████▓████████████████████████░████▀"_cp,
});

}  // namespace gourd::art
