// The screen's print rules.
#include "core/screen.h"

#include <algorithm>

#include "core/palette.h"

namespace gourd {

namespace {
// Keeps a grid of cells and a cursor whose column may reach 81, a line end that waits until more
// is printed. print() and nextZone() both go through lineEnd(), which chooses between moving down
// and scrolling. Places are not checked here, so callers must pass ones inside the grid.
constexpr std::array<int, 4> kZones = {15, 29, 43, 57};
constexpr int kZoneWidth = 14;
}  // namespace

void Screen::reset() {
  clear();
  foreground_ = 15;
  background_ = 0;
}

void Screen::clear() {
  cells_.fill(Cell{});
  row_ = 1;
  column_ = 1;
}

void Screen::moveTo(int row, int column) {
  row_ = row;
  column_ = column;
}

int Screen::print(std::string_view text) {
  const int rest = kColumns - column_ + 1;
  // At column 75 six columns are left: a text of 7 starts on the next row, one of 6 fills this row
  // and leaves the cursor at 81.
  if (column_ > 1 && static_cast<int>(text.size()) > rest) lineEnd();
  for (const char c : text) {
    if (column_ > kColumns) lineEnd();
    Cell& cell = cells_[index(row_, column_)];
    cell.code = static_cast<std::uint8_t>(c);
    cell.colour = foreground_;
    ++column_;
  }
  return static_cast<int>(text.size());
}

void Screen::lineEnd() {
  column_ = 1;
  // Row 25 ends here too: rows 1 to 24 scroll and the cursor goes back to row 24.
  if (row_ >= kScrollBottom) {
    scroll();
    row_ = kScrollBottom;
  } else {
    ++row_;
  }
}

int Screen::nextZone() {
  const auto zone = std::find_if(kZones.begin(), kZones.end(), [&](int z) { return z > column_; });
  if (zone == kZones.end() || *zone + kZoneWidth - 1 > kColumns) {
    lineEnd();
    return 0;
  }
  const int blanks = *zone - column_;
  for (int c = column_; c < *zone; ++c) {
    Cell& cell = cells_[index(row_, c)];
    cell.code = ' ';
    cell.colour = foreground_;
  }
  column_ = *zone;
  return blanks;
}

void Screen::scroll() {
  // The ranges overlap; copying forwards works because the target lies before the source.
  std::copy(cells_.begin() + kColumns, cells_.begin() + kScrollBottom * kColumns, cells_.begin());
  std::fill(cells_.begin() + (kScrollBottom - 1) * kColumns, cells_.begin() + kScrollBottom * kColumns, Cell{});
}

void Screen::put(int row, int column, std::uint8_t code) {
  Cell& cell = cells_[index(row, column)];
  cell.code = code;
  cell.colour = foreground_;
}

bool Screen::blinking() const {
  return std::any_of(cells_.begin(), cells_.end(), [](const Cell& cell) { return cell.colour >= kBlink; });
}

std::string Screen::rowText(int row) const {
  std::string out(kColumns, ' ');
  for (int c = 1; c <= kColumns; ++c) out[c - 1] = static_cast<char>(at(row, c).code);
  return out;
}

}  // namespace gourd
