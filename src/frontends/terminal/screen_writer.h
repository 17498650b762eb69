// The bytes that take the terminal from what it shows to the next frame. A
// shadow of every cell of the terminal says what it shows; only cells that
// look different are written. When the screen's rows 1 to 24 moved up, the
// terminal scrolls them itself (a scroll region and an index, the shadow
// shifted to match) instead of having them written again. The cursor takes
// the shortest way, a row that ends blank is erased to its end, and a colour
// is sent only where a visible glyph needs another one than the last: a
// blank shows nothing but the background. Plain code over the terminal's
// sequences; nothing here writes to the terminal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/screen.h"
#include "frontends/terminal/colour_match.h"
#include "frontends/terminal/terminal_codes.h"

namespace gourd::terminal {

// Where the screen stands on the terminal: the terminal's size, the row and
// column (from 0) of the screen's top left cell, and how many of the
// screen's rows show (all 25, or the first 24 on a terminal of 24 rows).
struct Layout {
  int lines = 0;
  int columns = 0;
  int top = 0;
  int left = 0;
  int rows = Screen::kRows;
};

// A cell shows nothing but the background: a blank glyph, or colour 0
// (which is drawn in the background's colour). Blinking aside.
bool looksBlank(const Cell& cell);

class ScreenWriter {
 public:
  ScreenWriter(const TerminalCodes& codes, ColourDepth depth);

  // What the terminal shows is not known (at the start, after a resize, a
  // notice or the shell): the next frame clears it and paints it all.
  void forget(const Layout& layout);
  // Appends to `out` what shows `screen`, with the blinking colours in the
  // given phase and the cursor where the screen has it if `cursorShown`
  // (and if its row shows).
  void frame(const Screen& screen, bool blinkShown, bool cursorShown, std::string& out);

 private:
  // What one cell of the terminal shows.
  struct Look {
    std::uint8_t code = 0;  // the glyph, ' ' for a blank; 0: not known
    std::int8_t text = -1;  // the colour of a visible glyph; -1 for a blank
    std::uint8_t background = 0;
    friend constexpr bool operator==(const Look&, const Look&) = default;
  };
  // What the terminal was last sent; -1 where that is not known.
  struct Pen {
    int row = -1;
    int column = -1;
    int foreground = -1;
    int background = -1;
    bool bold = false;
  };

  std::size_t at(int line, int column) const;
  void want(const Screen& screen, bool blinkShown);
  Look blankLook(int background) const;
  Look scrolledInLook(int background) const;
  void clearAll(int background, std::string& out);
  int lineDifference(int wantedLine, int shownLine, int limit) const;
  int newLineDifference(int wantedLine, int background) const;
  void scrollIfShorter(int background, std::string& out);
  void paint(int background, std::string& out);
  bool eraseRest(int line, int column, int background, std::string& out);
  void put(int line, int column, std::string& out);
  void moveTo(int line, int column, std::string& out);
  std::string writtenAgain(int line, int from, int to, std::size_t within) const;
  bool penDraws(const Look& look) const;
  void setForeground(int text, std::string& out);
  void setBackground(int background, std::string& out);
  void placeCursor(const Screen& screen, bool cursorShown, std::string& out);

  const TerminalCodes& codes_;
  std::array<TerminalColour, 16> foregrounds_{};
  std::array<std::string, 16> foregroundCodes_;
  std::array<TerminalColour, 64> backgrounds_{};
  std::array<std::string, 64> backgroundCodes_;
  std::array<std::string, 256> glyphs_;
  Layout layout_;
  std::vector<Look> shown_;
  std::vector<Look> wanted_;
  std::vector<int> blankFrom_;  // per line: where its wanted cells are blank to its end
  bool known_ = false;
  int shownBackground_ = -1;
  Pen pen_;
  std::optional<bool> cursorVisible_;
};

}  // namespace gourd::terminal
