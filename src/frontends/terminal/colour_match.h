// The screen's colours matched to what a terminal can show: direct colour,
// the xterm 256-colour cube and grey ramp, or the 16 (or 8) ANSI colours.
// Plain arithmetic, no terminal library.
#pragma once

#include "core/palette.h"

namespace gourd::terminal {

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

}  // namespace gourd::terminal
