// The screen's colours as RGB: the 16 text colours and the 64-colour
// background palette. One table for every front end and every picture.
#pragma once

#include <array>
#include <cstdint>

namespace gourd {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 text colours, by their screen number 0 to 15.
inline constexpr std::array<Rgb, 16> kTextColours = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// A background palette value 0 to 63: bits 0 to 2 are two-thirds of blue,
// green and red, bits 3 to 5 one third of each.
Rgb backgroundRgb(int palette);

}  // namespace gourd
