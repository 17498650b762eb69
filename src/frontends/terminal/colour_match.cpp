// Colour matching for the terminal.
#include "frontends/terminal/colour_match.h"

#include <array>

namespace gourd::terminal {

namespace {

constexpr std::array<std::uint8_t, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};
constexpr int kCubeStart = 16;
constexpr int kGreyStart = 232;
constexpr int kGreySteps = 24;
constexpr int kGreyFirst = 8;
constexpr int kGreyStep = 10;

// ANSI numbers red as 1 and blue as 4; the screen numbers them the other way.
constexpr std::array<int, 16> kAnsiOfTextColour = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// Direct-colour terminfo entries take values below 8 as theme colours, so
// pure black is sent as the nearest value that is read as RGB.
constexpr int kDirectBlack = 0x010101;
constexpr int kThemeColours = 8;

int distance(Rgb a, Rgb b) {
  const int dr = a.r - b.r;
  const int dg = a.g - b.g;
  const int db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

Rgb xterm256Rgb(int index) {
  if (index >= kGreyStart) {
    const auto v = static_cast<std::uint8_t>(kGreyFirst + kGreyStep * (index - kGreyStart));
    return {v, v, v};
  }
  const int i = index - kCubeStart;
  return {kCubeLevels[static_cast<std::size_t>(i / 36)], kCubeLevels[static_cast<std::size_t>(i / 6 % 6)],
          kCubeLevels[static_cast<std::size_t>(i % 6)]};
}

}  // namespace

int nearestXterm256(Rgb c) {
  int best = kCubeStart;
  for (int i = kCubeStart; i < kGreyStart + kGreySteps; ++i)
    if (distance(xterm256Rgb(i), c) < distance(xterm256Rgb(best), c)) best = i;
  return best;
}

int nearestTextColour(Rgb c) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(kTextColours.size()); ++i)
    if (distance(kTextColours[static_cast<std::size_t>(i)], c) <
        distance(kTextColours[static_cast<std::size_t>(best)], c))
      best = i;
  return best;
}

TerminalColour terminalColour(Rgb c, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::direct: {
      const int value = (c.r << 16) | (c.g << 8) | c.b;
      return {value < kThemeColours ? kDirectBlack : value, false};
    }
    case ColourDepth::xterm256: return {nearestXterm256(c), false};
    case ColourDepth::ansi16: return {kAnsiOfTextColour[static_cast<std::size_t>(nearestTextColour(c))], false};
    case ColourDepth::ansi8: {
      const int ansi = kAnsiOfTextColour[static_cast<std::size_t>(nearestTextColour(c))];
      return {ansi % kThemeColours, ansi >= kThemeColours};
    }
  }
  return {};
}

}  // namespace gourd::terminal
