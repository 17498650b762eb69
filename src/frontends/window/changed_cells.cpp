// Cell by cell, by what each shows: its glyph in its ink, or only the
// background; then the cursor, where it was and where it is.
#include "frontends/window/changed_cells.h"

#include <algorithm>
#include <optional>

#include "core/palette.h"

namespace gourd::window {

namespace {

// A cell whose glyph is hidden (colour 0, or blinking in its hidden phase)
// shows the background alone, whatever its code.
bool looksAlike(const Cell& a, bool aBlinkShown, const Cell& b, bool bBlinkShown) {
  if (a == b && (a.colour < kBlink || aBlinkShown == bBlinkShown)) return true;
  const std::optional<Rgb> aInk = picture::glyphColour(a.colour, aBlinkShown);
  const std::optional<Rgb> bInk = picture::glyphColour(b.colour, bBlinkShown);
  if (!aInk && !bInk) return true;
  return a.code == b.code && aInk == bInk;
}

// The cursor as drawn: its cell and its ink, or nothing where none shows.
struct Cursor {
  int row = 0;
  int column = 0;
  Rgb ink;
  friend constexpr bool operator==(const Cursor&, const Cursor&) = default;
};

std::optional<Cursor> cursorOf(const Drawn& drawn) {
  if (!drawn.state.cursorShown) return std::nullopt;
  const std::optional<Rgb> ink = picture::glyphColour(drawn.screen.foreground(), true);
  if (!ink) return std::nullopt;
  return Cursor{drawn.screen.cursorRow(), drawn.screen.cursorColumn(), *ink};
}

}  // namespace

std::optional<picture::CellArea> changedCells(const Drawn& before, const Drawn& after) {
  if (before.screen.background() != after.screen.background()) return picture::CellArea{};
  picture::CellSpan span;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (!looksAlike(before.screen.at(row, column), before.state.blinkShown, after.screen.at(row, column),
                      after.state.blinkShown))
        span.take(row, column);
  const std::optional<Cursor> was = cursorOf(before);
  const std::optional<Cursor> is = cursorOf(after);
  if (was != is) {
    if (was) span.take(was->row, was->column);
    if (is) span.take(is->row, is->column);
  }
  return span.area();
}

Rect rectOf(const picture::CellArea& area) {
  const picture::PixelArea pixels = picture::pixelsOf(area);
  return {pixels.x, pixels.y, pixels.width, pixels.height};
}

}  // namespace gourd::window
