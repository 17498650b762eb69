// The three choice pictures as rows of text, 18 rows each, shown from
// column 15 of rows 3 to 20. Both rocks share their outline and differ only
// in the shading of ten rows.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/cp437.h"

namespace gourd::art {

inline constexpr std::size_t kPictureRows = 18;
using Picture = std::array<std::string_view, kPictureRows>;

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

inline constexpr std::size_t kOutlineRows = 8;
inline constexpr std::size_t kShadedRows = kPictureRows - kOutlineRows;

// The screen rows (3 to 20) of the outline that both rocks share.
inline constexpr std::array<int, kOutlineRows> kOutlineScreenRows = {3, 4, 5, 6, 8, 13, 17, 20};
inline constexpr int kFirstScreenRow = 3;

inline constexpr std::array<std::string_view, kOutlineRows> kRockOutline = {
    "                  ▄███▄▄▄██▄             "_cp,
    "                 ▄██████████▄            "_cp,
    "             ▄▄██████████████▄           "_cp,
    "          ▄▄██████████████████          "_cp,
    "        ███████████████████████████▄    "_cp,
    "   █████████████████████████████████████"_cp,
    "  ██████████████████████████████████████"_cp,
    "     ▀███████▀████▀  ▀███▀▀█████████▀  "_cp,
};

using Shading = std::array<std::string_view, kShadedRows>;

consteval Picture rock(const Shading& shading) {
  Picture picture{};
  std::size_t outline = 0;
  std::size_t shaded = 0;
  for (std::size_t row = 0; row < kPictureRows; ++row) {
    const bool isOutline = outline < kOutlineRows &&
                           kOutlineScreenRows[outline] == kFirstScreenRow + static_cast<int>(row);
    picture[row] = isOutline ? kRockOutline[outline++] : shading[shaded++];
  }
  return picture;
}

}  // namespace detail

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
