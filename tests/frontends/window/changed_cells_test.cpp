// Which cells a new screen changes in the window: codes and inks as they
// show (a hidden glyph is background whatever its code, a blinking one in
// its phase), a new background, and the cursor only where it changed.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <tuple>

#include "frontends/window/changed_cells.h"

namespace gourd::window {
namespace {

using picture::CellArea;
using picture::RasterState;

// Its cursor at row 3, column 1; a blinking word at row 5.
Screen base() {
  // "Hello" fills row 2, columns 1 to 5, and "Blink" row 5, columns 20 to 24; the expected areas
  // below count on these places.
  Screen s;
  s.reset();
  s.moveTo(2, 1);
  s.print("Hello");
  s.setForeground(kBlink + kYellow);
  s.moveTo(5, 20);
  s.print("Blink");
  // The cursor shows in the current foreground, so this gives it a steady ink; the words keep the
  // inks they were printed in.
  s.setForeground(kBrightWhite);
  // Comes last because printing moves the cursor too.
  s.moveTo(3, 1);
  return s;
}

using Edit = void (*)(Screen&);

struct CellCase {
  const char* name;
  Edit edit;  // makes the screen after of the screen before
  RasterState before;
  RasterState after;
  // No value where both pictures look the same; CellArea{} stands for the whole screen.
  std::optional<CellArea> changed;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

// The first flag is the blink phase, true while blinking glyphs show; the second says whether the
// cursor is drawn.
constexpr RasterState kPlain{true, false};
constexpr RasterState kHidden{false, false};
constexpr RasterState kCursor{true, true};
constexpr RasterState kHiddenCursor{false, true};

// Tuples compare and print in gtest, so a failure shows the four numbers; no area stays apart from
// any area.
std::optional<std::tuple<int, int, int, int>> corners(const std::optional<CellArea>& a) {
  if (!a) return std::nullopt;
  return std::tuple{a->firstRow, a->firstColumn, a->lastRow, a->lastColumn};
}

class Changes : public ::testing::TestWithParam<CellCase> {};

TEST_P(Changes, AreTheBlockOfCellsThatLookDifferent) {
  const CellCase& c = GetParam();
  const Screen before = base();
  // The copy takes over cursor and foreground as well, so a difference comes only from the edit or
  // from the two raster states.
  Screen after = before;
  c.edit(after);
  EXPECT_EQ(corners(changedCells({before, c.before}, {after, c.after})), corners(c.changed));
}

// Areas include their last row and column. A moved cursor changes the cell it left and the one it
// reached: from column 1 to column 4 of row 3 gives {3, 1, 3, 4}.
INSTANTIATE_TEST_SUITE_P(
    Screens, Changes,
    ::testing::Values(CellCase{"Nothing", [](Screen&) {}, kCursor, kCursor, std::nullopt},
                      CellCase{"OneCell", [](Screen& s) { s.put(2, 3, 'X'); }, kPlain, kPlain, CellArea{2, 3, 2, 3}},
                      CellCase{"TwoCellsTheBlockAroundThem",
                               [](Screen& s) {
                                 // Rows 2 and 4 with columns 10 and 3 give the block from (2, 3)
                                 // to (4, 10), whose corners are cells that were not edited.
                                 s.put(2, 10, 'X');
                                 s.put(4, 3, 'Y');
                               },
                               kPlain, kPlain, CellArea{2, 3, 4, 10}},
                      CellCase{"ABlinkChangeTheBlinkingWordAloneNotTheCursor", [](Screen&) {}, kCursor, kHiddenCursor,
                               CellArea{5, 20, 5, 24}},
                      CellCase{"HiddenGlyphsOfAnyCodeLookAlike",
                               [](Screen& s) {
                                 // Black ink on the black background leaves the cell looking
                                 // blank. The cursor turns black too, but kPlain does not draw it.
                                 s.setForeground(kBlack);
                                 s.put(10, 10, 'Q');
                               },
                               kPlain, kPlain, std::nullopt},
                      CellCase{"AHiddenBlinkingGlyphOfAnotherCode",
                               [](Screen& s) {
                                 // Puts back the ink of "Blink", so only the code differs, and in
                                 // the hidden phase neither glyph shows.
                                 s.setForeground(kBlink + kYellow);
                                 s.put(5, 20, 'X');
                               },
                               kHidden, kHidden, std::nullopt},
                      CellCase{"AnotherColourOfTheSameInk",
                               [](Screen& s) {
                                 // The same letter, now blinking: in the phase that shows it, it
                                 // looks as before, so a different colour code alone is no change.
                                 s.setForeground(kBlink + kBrightWhite);
                                 s.put(2, 1, 'H');
                               },
                               kPlain, kPlain, std::nullopt},
                      CellCase{"ThatColourBlinkingHidden",
                               [](Screen& s) {
                                 // The same edit in the hidden phase: the steady 'H' showed before
                                 // and the blinking one is gone, so its cell changes.
                                 s.setForeground(kBlink + kBrightWhite);
                                 s.put(2, 1, 'H');
                               },
                               kHidden, kHidden, CellArea{2, 1, 2, 1}},
                      CellCase{"ANewBackgroundIsTheWholeScreen", [](Screen& s) { s.setBackground(kBlueBackground); },
                               kPlain, kPlain, CellArea{}},
                      CellCase{"TheCursorAppears", [](Screen&) {}, kPlain, kCursor, CellArea{3, 1, 3, 1}},
                      CellCase{"TheCursorMoves", [](Screen& s) { s.moveTo(3, 4); }, kCursor, kCursor,
                               CellArea{3, 1, 3, 4}},
                      CellCase{"TheCursorChangesInk", [](Screen& s) { s.setForeground(kYellow); }, kCursor, kCursor,
                               CellArea{3, 1, 3, 1}},
                      CellCase{"ACursorWithoutInkShowsNothing", [](Screen& s) { s.setForeground(kBlack); }, kPlain,
                               kCursor, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChangedCells, LieInThePictureCellByCell) {
  // Cells are 8 by 14 pixels and count from 1: x = (3 - 1) * 8 = 16, y = (2 - 1) * 14 = 14, width
  // = 8 columns * 8 = 64, height = 3 rows * 14 = 42.
  EXPECT_EQ(rectOf(CellArea{2, 3, 4, 10}), (Rect{16, 14, 64, 42}));
  EXPECT_EQ(rectOf(CellArea{}), (Rect{0, 0, picture::kWidth, picture::kHeight}));
}

}  // namespace
}  // namespace gourd::window
