// The colour pairs on the terminal: one per screen colour 0 to 31, all over
// the one background. Changing the background or the blink phase redefines
// the pairs, and the terminal recolours every cell that uses them at once.
#pragma once

#include "frontends/terminal/colour_match.h"

namespace gourd::terminal {

class ColourPairs {
 public:
  static constexpr int kColours = 32;
  static constexpr int kBlinking = 16;  // colours from here on blink

  explicit ColourPairs(ColourDepth depth) : depth_(depth) {}

  // Defines the pairs for this background (0 to 63) and blink phase.
  // Returns true when the blink phase changed.
  bool update(int background, bool blinkShown);
  short pair(int colour) const { return static_cast<short>(colour + 1); }
  // Bold where an 8-colour terminal shows bright text that way.
  bool bold(int colour) const;

 private:
  void define(int colour);

  ColourDepth depth_;
  int background_ = -1;
  bool blinkShown_ = true;
  bool defined_ = false;
};

}  // namespace gourd::terminal
