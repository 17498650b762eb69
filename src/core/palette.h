// The screen's colours as RGB: the 16 text colours and the 64-colour
// background palette. One table for every front end and every picture.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace gourd {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// The 16 text colours by name, as their screen numbers 0 to 15.
enum TextColour : int {
  kBlack = 0,
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kRed = 4,
  kMagenta = 5,
  kBrown = 6,
  kLightGrey = 7,
  kDarkGrey = 8,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kLightMagenta = 13,
  kYellow = 14,
  kBrightWhite = 15,
};

// Added to a text colour, it makes the text blink: shown for the first
// half of every blink period, hidden for the second, on the clock of
// whatever shows it.
inline constexpr int kBlink = 16;
inline constexpr double kBlinkPhaseSeconds = 0.25;

inline bool blinkShownAt(double seconds) { return std::fmod(seconds, 2 * kBlinkPhaseSeconds) < kBlinkPhaseSeconds; }

// Background palette values by name: black, two-thirds blue and two-thirds
// green, the colours of text colours 0 to 2.
enum BackgroundColour : int {
  kBlackBackground = 0,
  kBlueBackground = 1,
  kGreenBackground = 2,
};

// The 16 text colours, by their screen number 0 to 15.
// Four colours a row.
// clang-format off
inline constexpr std::array<Rgb, 16> kTextColours = {{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};
// clang-format on

// A background palette value 0 to 63: bits 0 to 2 are two-thirds of blue,
// green and red, bits 3 to 5 one third of each.
Rgb backgroundRgb(int palette);

}  // namespace gourd
