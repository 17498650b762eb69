// Colour matching: the text colours and background palette values in each
// colour depth a terminal may have.
#include <gtest/gtest.h>

#include "frontends/terminal/colour_match.h"

namespace gourd::terminal {
namespace {

TEST(Palette, TextColoursMatchTheirNearestXterm256Colours) {
  constexpr std::array<int, 16> kNearest = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
  for (std::size_t c = 0; c < kTextColours.size(); ++c) {
    EXPECT_EQ(nearestXterm256(kTextColours[c]), kNearest[c]) << "colour " << c;
    EXPECT_EQ(terminalColour(kTextColours[c], ColourDepth::xterm256).number, kNearest[c]) << "colour " << c;
  }
}

TEST(Palette, TextColoursTakeTheirAnsiNumbers) {
  // The screen and ANSI number blue and red, cyan and brown the other way round.
  constexpr std::array<int, 16> kAnsi = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (std::size_t c = 0; c < kTextColours.size(); ++c) {
    EXPECT_EQ(terminalColour(kTextColours[c], ColourDepth::ansi16), (TerminalColour{kAnsi[c], false})) << c;
    EXPECT_EQ(terminalColour(kTextColours[c], ColourDepth::ansi8), (TerminalColour{kAnsi[c] % 8, c >= 8})) << c;
  }
}

TEST(Palette, DirectColourIsExactButNeverATheme) {
  EXPECT_EQ(terminalColour({0xAA, 0x55, 0x00}, ColourDepth::direct).number, 0xAA5500);
  EXPECT_EQ(terminalColour({0xFF, 0xFF, 0xFF}, ColourDepth::direct).number, 0xFFFFFF);
  // Values below 8 would be read as theme colours.
  EXPECT_GE(terminalColour({0, 0, 0}, ColourDepth::direct).number, 8);
  EXPECT_LT(terminalColour({0, 0, 0}, ColourDepth::direct).number, 0x020202);
}

struct BackgroundCase {
  int palette;
  Rgb rgb;
};

TEST(Palette, BackgroundValuesHaveTwoBitsPerChannel) {
  constexpr BackgroundCase kCases[] = {
      {0, {0x00, 0x00, 0x00}},  {1, {0x00, 0x00, 0xAA}},  {2, {0x00, 0xAA, 0x00}},  {4, {0xAA, 0x00, 0x00}},
      {8, {0x00, 0x00, 0x55}},  {16, {0x00, 0x55, 0x00}}, {32, {0x55, 0x00, 0x00}}, {20, {0xAA, 0x55, 0x00}},
      {63, {0xFF, 0xFF, 0xFF}}, {56, {0x55, 0x55, 0x55}}, {7, {0xAA, 0xAA, 0xAA}},
  };
  for (const BackgroundCase& c : kCases) EXPECT_EQ(backgroundRgb(c.palette), c.rgb) << c.palette;
}

TEST(Palette, EveryBackgroundHasAColourInEveryDepth) {
  for (int p = 0; p < 64; ++p) {
    const Rgb rgb = backgroundRgb(p);
    const int rich = terminalColour(rgb, ColourDepth::xterm256).number;
    EXPECT_GE(rich, 16) << p;
    EXPECT_LE(rich, 255) << p;
    EXPECT_LT(terminalColour(rgb, ColourDepth::ansi16).number, 16) << p;
    EXPECT_LT(terminalColour(rgb, ColourDepth::ansi8).number, 8) << p;
  }
  // The game's own backgrounds: black, blue and green.
  EXPECT_EQ(terminalColour(backgroundRgb(1), ColourDepth::ansi16).number, 4);
  EXPECT_EQ(terminalColour(backgroundRgb(2), ColourDepth::ansi16).number, 2);
  EXPECT_EQ(nearestTextColour(backgroundRgb(20)), 6);
}

}  // namespace
}  // namespace gourd::terminal
