// Screens as a terminal shows them: the bytes that bring an 80 x 25 UTF-8
// terminal with 24-bit colour from what it shows to the next screen, only
// the cells that changed, in the text colours and the background palette
// (a glyph that shows only the background, as the pictures have it, is
// written in the background's colour).
// Every cell is written as its glyph, so no text on the screen (a typed
// name included) can ever reach the terminal as a control sequence.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/palette.h"
#include "core/screen.h"

namespace gourd::replay {

class TerminalPainter {
 public:
  // The bytes that show `screen` with the blinking colours in the given
  // phase and the cursor at its place if `cursorShown`. The first call
  // paints every cell.
  std::string paint(const Screen& screen, bool blinkShown, bool cursorShown);

 private:
  struct Shown {
    std::uint8_t code = 0;
    Rgb colour;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  void moveTo(std::string& out, int row, int column);
  void colours(std::string& out, Rgb foreground, Rgb background);

  std::array<Shown, Screen::kRows * Screen::kColumns> shown_{};
  bool painted_ = false;
  int background_ = -1;
  // Where the terminal's cursor is (0: not known) and the colours in force.
  int row_ = 0;
  int column_ = 0;
  std::optional<Rgb> foreground_;
  std::optional<Rgb> backgroundRgb_;
  std::optional<bool> cursorShown_;
};

}  // namespace gourd::replay
