// Colour pairs through curses' extended pair calls (direct colour needs
// colour numbers beyond a short).
#include "frontends/terminal/colour_pairs.h"

#include <curses.h>

namespace gourd::terminal {

// Colour 0, and a blinking colour in its dark phase, show the background.
bool ColourPairs::bold(int colour) const {
  const int text = colour % ColourPairs::kBlinking;
  const bool hidden = text == 0 || (colour >= kBlinking && !blinkShown_);
  return !hidden && terminalColour(kTextColours[static_cast<std::size_t>(text)], depth_).bold;
}

void ColourPairs::define(int colour) {
  const int text = colour % ColourPairs::kBlinking;
  const bool hidden = text == 0 || (colour >= kBlinking && !blinkShown_);
  const TerminalColour back = terminalColour(backgroundRgb(background_), depth_);
  const TerminalColour fore = hidden ? back : terminalColour(kTextColours[static_cast<std::size_t>(text)], depth_);
  init_extended_pair(pair(colour), fore.number, back.number);
}

bool ColourPairs::update(int background, bool blinkShown) {
  const bool blinkChanged = blinkShown != blinkShown_;
  blinkShown_ = blinkShown;
  if (!defined_ || background != background_) {
    background_ = background;
    defined_ = true;
    for (int c = 0; c < kColours; ++c) define(c);
  } else if (blinkChanged) {
    for (int c = kBlinking; c < kColours; ++c) define(c);
  }
  return blinkChanged;
}

}  // namespace gourd::terminal
