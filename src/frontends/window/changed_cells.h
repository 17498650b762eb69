// Which cells a new screen changes in the window's picture: the screen
// drawn last and the next, each in its own blink phase and with or without
// the cursor, so that only those cells are rasterised, compared and sent
// again (a blink change costs its blinking words, an echo two cells). Plain
// code.
#pragma once

#include <optional>

#include "core/screen.h"
#include "frontends/window/scaling.h"
#include "picture/raster.h"

namespace gourd::window {

// A screen as the rasteriser draws it.
struct Drawn {
  const Screen& screen;
  picture::RasterState state;
};

// The block of cells whose pixels may differ between `before` and `after`;
// nothing when none can. A new background is the whole screen.
std::optional<picture::CellArea> changedCells(const Drawn& before, const Drawn& after);

// Where a block of cells lies in the 640 x 350 picture.
Rect rectOf(const picture::CellArea& area);

}  // namespace gourd::window
