// The 25 x 80 character screen: cells, one background for the whole screen,
// the cursor and the colour in force, with the print, line-end, scroll and
// zone rules. It validates nothing; Console checks every value first.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace gourd {

struct Cell {
  std::uint8_t code = ' ';
  std::uint8_t colour = 0;  // 0 to 31; 16 and above blink
  friend constexpr bool operator==(const Cell&, const Cell&) = default;
};

class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;
  static constexpr int kScrollBottom = 24;  // rows 1 to 24 scroll; row 25 stays

  // Screen mode 9 as it starts: blank, colours 15 on 0, cursor home.
  void reset();

  // Cleared cells are blanks of colour 0: only the background shows.
  void clear();
  void setForeground(int colour) { foreground_ = static_cast<std::uint8_t>(colour); }
  void setBackground(int palette) { background_ = static_cast<std::uint8_t>(palette); }
  // Column 81 is allowed here: it means "after column 80, line end pending".
  void moveTo(int row, int column);

  // The print rule: a text longer than the rest of the row starts on the
  // next row (unless the cursor is at column 1); a character after column 80
  // is preceded by a line end. Returns the number of cells written.
  int print(std::string_view text);
  void lineEnd();
  // Moves to the next print zone (15, 29, 43, 57), writing blanks, or ends
  // the line when the row has no room for a zone. Returns cells written.
  int nextZone();
  // Rows 1 to 24 move up one row; row 24 becomes blank.
  void scroll();

  // Writes one cell directly; the cursor does not move.
  void put(int row, int column, std::uint8_t code);

  const Cell& at(int row, int column) const { return cells_[index(row, column)]; }
  int background() const { return background_; }
  int foreground() const { return foreground_; }
  int cursorRow() const { return row_; }
  // The column where the next character goes; after column 80 has been
  // written it stays at 80 with a line end pending.
  int cursorColumn() const { return column_ > kColumns ? kColumns : column_; }
  bool lineEndPending() const { return column_ > kColumns; }

  // Whether any cell is in a blinking colour (16 and above).
  bool blinking() const;

  // Row text as code page 437 codes, 80 of them.
  std::string rowText(int row) const;

 private:
  static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }

  std::array<Cell, kRows * kColumns> cells_{};
  std::uint8_t foreground_ = 15;
  std::uint8_t background_ = 0;
  int row_ = 1;
  int column_ = 1;  // kColumns + 1 while a line end is pending
};

}  // namespace gourd
