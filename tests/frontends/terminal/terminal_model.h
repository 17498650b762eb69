// A small terminal for the tests: it takes the bytes the screen writer
// sends, in the sequences of xterm, tmux, screen and the Linux console, and
// keeps what each cell shows and where the cursor is. Any sequence it does
// not know is an error, so a test also finds bytes that no terminal should
// be sent.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gourd::testkit {

struct UnknownSequence : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TerminalModel {
 public:
  // A colour as the terminal was asked for it: an index (0 to 255), or
  // for direct colour the 24-bit value; kDefault for the terminal's own.
  static constexpr int kDefault = -1;

  struct Cell {
    char32_t glyph = U' ';
    int foreground = kDefault;
    int background = kDefault;
    bool bold = false;
  };

  // `erasesInBackground`: erasing and scrolling fill with the background
  // in force; `lateWrap`: after the last column the cursor waits there;
  // else, with `autoMargins`, it goes on to the next line at once.
  TerminalModel(int lines, int columns, bool erasesInBackground, bool lateWrap, bool autoMargins);

  // Throws UnknownSequence on a sequence it does not know.
  void feed(std::string_view bytes);

  const Cell& at(int line, int column) const;
  int cursorLine() const { return line_; }
  int cursorColumn() const { return column_; }
  bool cursorVisible() const { return cursorVisible_; }
  // Glyphs written, and lines scrolled within a region, since the start;
  // the most times one cell was written.
  long cellsWritten() const { return cellsWritten_; }
  long linesScrolled() const { return linesScrolled_; }
  int mostWritesOfACell() const;

 private:
  void print(char32_t glyph);
  void lineFeed();
  void scrollUp(int count);
  void eraseLine(int line, int from);
  Cell blank() const;
  void control(std::string_view parameters, char final);
  void attributes(std::string_view parameters);
  void moveTo(int line, int column);

  int lines_;
  int columns_;
  bool erasesInBackground_;
  bool lateWrap_;
  bool autoMargins_;
  std::vector<Cell> cells_;
  std::vector<int> writes_;
  int line_ = 0;
  int column_ = 0;
  bool pendingWrap_ = false;
  int top_ = 0;
  int bottom_;
  Cell pen_;
  bool cursorVisible_ = true;
  long cellsWritten_ = 0;
  long linesScrolled_ = 0;
  std::string held_;  // an unfinished sequence or UTF-8 character
};

}  // namespace gourd::testkit
