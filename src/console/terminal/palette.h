// The screen's colours as RGB and their nearest match in what a terminal can
// show: direct colour, the xterm 256-colour cube and grey ramp, or the 16
// (or 8) ANSI colours. Plain arithmetic, no terminal library.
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

// The xterm colour 16 to 255 nearest to `c` (squared RGB distance; the
// first of equals). Colours 0 to 15 follow the user's theme and are avoided.
int nearestXterm256(Rgb c);

// The text colour 0 to 15 nearest to `c`.
int nearestTextColour(Rgb c);

enum class ColourDepth { direct, xterm256, ansi16, ansi8 };

// What to ask the terminal for: a colour number in its own terms, and bold
// where an 8-colour terminal shows the bright half that way.
struct TerminalColour {
  int number = 0;
  bool bold = false;
  friend constexpr bool operator==(const TerminalColour&, const TerminalColour&) = default;
};

TerminalColour terminalColour(Rgb c, ColourDepth depth);

}  // namespace gourd
