// Frames as the fewest bytes the shadow of the terminal allows.
#include "frontends/terminal/screen_writer.h"

#include <algorithm>

#include "core/cp437.h"
#include "core/palette.h"

namespace gourd::terminal {

namespace {

constexpr int kTextColours = 16;
constexpr int kBackgrounds = 64;
constexpr int kScrollingRows = Screen::kScrollBottom;
constexpr std::uint8_t kNoBreakSpace = 0xFF;

bool blankCode(std::uint8_t code) { return code == 0 || code == ' ' || code == kNoBreakSpace; }

void keepShorter(std::string& best, std::string candidate) {
  if (!candidate.empty() && candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

bool looksBlank(const Cell& cell) { return blankCode(cell.code) || cell.colour % kBlink == 0; }

ScreenWriter::ScreenWriter(const TerminalCodes& codes, ColourDepth depth) : codes_(codes) {
  for (int text = 0; text < kTextColours; ++text) {
    TerminalColour c = terminalColour(gourd::kTextColours[static_cast<std::size_t>(text)], depth);
    c.bold = c.bold && !codes.bold().empty();
    foregrounds_[static_cast<std::size_t>(text)] = c;
    foregroundCodes_[static_cast<std::size_t>(text)] = codes.foreground(c.number);
  }
  for (int palette = 0; palette < kBackgrounds; ++palette) {
    const TerminalColour c = terminalColour(backgroundRgb(palette), depth);
    backgrounds_[static_cast<std::size_t>(palette)] = c;
    backgroundCodes_[static_cast<std::size_t>(palette)] = codes.background(c.number);
  }
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    appendUtf8(glyphs_[c], blankCode(c) ? static_cast<std::uint8_t>(' ') : c);
  }
}

std::size_t ScreenWriter::at(int line, int column) const {
  return static_cast<std::size_t>(line) * static_cast<std::size_t>(layout_.columns) + static_cast<std::size_t>(column);
}

void ScreenWriter::forget(const Layout& layout) {
  layout_ = layout;
  const std::size_t cells = static_cast<std::size_t>(layout.lines) * static_cast<std::size_t>(layout.columns);
  shown_.assign(cells, Look{});
  wanted_.assign(cells, Look{});
  blankFrom_.assign(static_cast<std::size_t>(layout.lines), 0);
  known_ = false;
  shownBackground_ = -1;
  pen_ = Pen{};
  cursorVisible_.reset();
}

ScreenWriter::Look ScreenWriter::blankLook(int background) const {
  return {' ', -1, static_cast<std::uint8_t>(background)};
}

// A line the terminal scrolls in, or clears, is blank in the background in
// force only where the terminal erases that way.
ScreenWriter::Look ScreenWriter::scrolledInLook(int background) const {
  return codes_.erasesInBackground() ? blankLook(background) : Look{};
}

// Colour 0, and a blinking colour in its dark phase, show the background:
// such a cell looks blank, whatever its glyph.
void ScreenWriter::want(const Screen& screen, bool blinkShown) {
  const int background = screen.background();
  std::fill(wanted_.begin(), wanted_.end(), blankLook(background));
  for (int row = 1; row <= layout_.rows; ++row) {
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const Cell& cell = screen.at(row, column);
      if (looksBlank(cell) || (cell.colour >= kBlink && !blinkShown)) continue;
      wanted_[at(layout_.top + row - 1, layout_.left + column - 1)] = {
          cell.code, static_cast<std::int8_t>(cell.colour % kBlink), static_cast<std::uint8_t>(background)};
    }
  }
  for (int line = 0; line < layout_.lines; ++line) {
    int from = layout_.columns;
    while (from > 0 && wanted_[at(line, from - 1)].text < 0) --from;
    blankFrom_[static_cast<std::size_t>(line)] = from;
  }
}

void ScreenWriter::frame(const Screen& screen, bool blinkShown, bool cursorShown, std::string& out) {
  want(screen, blinkShown);
  const int background = screen.background();
  if (!known_ || background != shownBackground_) {
    clearAll(background, out);
  } else {
    scrollIfShorter(background, out);
  }
  paint(background, out);
  placeCursor(screen, cursorShown, out);
}

// A new background changes every cell: clearing is the cheapest way.
void ScreenWriter::clearAll(int background, std::string& out) {
  out += codes_.reset();
  pen_.foreground = -1;
  pen_.background = -1;
  pen_.bold = false;
  setBackground(background, out);
  Look cleared = Look{};
  if (!codes_.clear().empty()) {
    out += codes_.clear();
    pen_.row = 0;
    pen_.column = 0;
    cleared = scrolledInLook(background);
  }
  std::fill(shown_.begin(), shown_.end(), cleared);
  known_ = true;
  shownBackground_ = background;
}

// Cells of the wanted line that differ from the shown one, counting no
// further than `limit`.
int ScreenWriter::lineDifference(int wantedLine, int shownLine, int limit) const {
  int differ = 0;
  for (int column = 0; column < layout_.columns && differ <= limit; ++column)
    if (wanted_[at(wantedLine, column)] != shown_[at(shownLine, column)]) ++differ;
  return differ;
}

int ScreenWriter::newLineDifference(int wantedLine, int background) const {
  const Look scrolledIn = scrolledInLook(background);
  int differ = 0;
  for (int column = 0; column < layout_.columns; ++column)
    if (wanted_[at(wantedLine, column)] != scrolledIn) ++differ;
  return differ;
}

// Rows 1 to 24 scroll on the screen, and with them the whole lines of the
// terminal they stand on: the margins are blank alike. The shift that
// leaves the fewest cells to write wins, if that saves more than the
// scroll's own bytes.
void ScreenWriter::scrollIfShorter(int background, std::string& out) {
  if (!codes_.canScroll()) return;
  const int top = layout_.top;
  constexpr int kNever = 1 << 30;
  int best = 0;
  for (int row = 0; row < kScrollingRows; ++row) best += lineDifference(top + row, top + row, kNever);
  if (best == 0) return;
  const std::string region = codes_.scrollRegion(top, top + kScrollingRows - 1);
  const std::string toBottom = codes_.moveTo(top + kScrollingRows - 1, 0);
  const std::string whole = codes_.scrollRegion(0, layout_.lines - 1);
  const int fixedCost = static_cast<int>(region.size() + toBottom.size() + whole.size());
  int bestBy = 0;
  for (int by = 1; by < kScrollingRows && fixedCost < best; ++by) {
    int cost = fixedCost + static_cast<int>(codes_.scrollUp(by).size());
    for (int row = 0; row + by < kScrollingRows && cost < best; ++row)
      cost += lineDifference(top + row, top + row + by, best - cost);
    for (int row = kScrollingRows - by; row < kScrollingRows && cost < best; ++row)
      cost += newLineDifference(top + row, background);
    if (cost < best) {
      best = cost;
      bestBy = by;
    }
  }
  if (bestBy == 0) return;
  // The lines scrolled in take the background in force.
  setBackground(background, out);
  out += region;
  out += toBottom;
  out += codes_.scrollUp(bestBy);
  out += whole;
  pen_.row = -1;
  const auto line = [&](int l) { return shown_.begin() + static_cast<std::ptrdiff_t>(at(l, 0)); };
  std::copy(line(top + bestBy), line(top + kScrollingRows), line(top));
  std::fill(line(top + kScrollingRows - bestBy), line(top + kScrollingRows), scrolledInLook(background));
}

void ScreenWriter::paint(int background, std::string& out) {
  for (int line = 0; line < layout_.lines; ++line) {
    for (int column = 0; column < layout_.columns; ++column) {
      if (shown_[at(line, column)] == wanted_[at(line, column)]) continue;
      if (eraseRest(line, column, background, out)) break;
      put(line, column, out);
    }
  }
}

// The rest of a line that is to be blank is erased in one go where the
// terminal erases in the background colour and that is shorter.
bool ScreenWriter::eraseRest(int line, int column, int background, std::string& out) {
  if (!codes_.erasesInBackground() || codes_.eraseLine().empty()) return false;
  if (column < blankFrom_[static_cast<std::size_t>(line)]) return false;
  std::size_t changed = 0;
  for (int c = column; c < layout_.columns; ++c)
    if (shown_[at(line, c)] != wanted_[at(line, c)]) ++changed;
  if (changed <= codes_.eraseLine().size()) return false;
  moveTo(line, column, out);
  setBackground(background, out);
  out += codes_.eraseLine();
  std::fill(shown_.begin() + static_cast<std::ptrdiff_t>(at(line, column)),
            shown_.begin() + static_cast<std::ptrdiff_t>(at(line, layout_.columns - 1)) + 1, blankLook(background));
  return true;
}

void ScreenWriter::put(int line, int column, std::string& out) {
  const bool lastCell = line == layout_.lines - 1 && column == layout_.columns - 1;
  const bool guarded = lastCell && codes_.lastCellScrolls();
  // Where writing the last cell would scroll and wrapping cannot be turned
  // off, the cell is left as it is.
  if (guarded && (codes_.wrapOff().empty() || codes_.wrapOn().empty())) return;
  const Look& look = wanted_[at(line, column)];
  moveTo(line, column, out);
  if (look.text >= 0) setForeground(look.text, out);
  setBackground(look.background, out);
  if (guarded) out += codes_.wrapOff();
  out += glyphs_[look.code];
  if (guarded) out += codes_.wrapOn();
  shown_[at(line, column)] = look;
  pen_.column = column + 1;
  // After the last column the cursor's place depends on the terminal.
  if (pen_.column >= layout_.columns) pen_.row = -1;
}

void ScreenWriter::moveTo(int line, int column, std::string& out) {
  if (pen_.row == line && pen_.column == column) return;
  std::string best = codes_.moveTo(line, column);
  if (pen_.row == line) {
    keepShorter(best, codes_.toColumn(column));
    if (column == 0) keepShorter(best, codes_.carriageReturn());
    if (column > pen_.column) {
      keepShorter(best, codes_.right(column - pen_.column));
      keepShorter(best, writtenAgain(line, pen_.column, column, best.size()));
    }
  }
  out += best;
  pen_.row = line;
  pen_.column = column;
}

// The cells from `from` up to `to` written again as they are, if the pen
// draws them as they look and that takes fewer than `within` bytes; else
// nothing.
std::string ScreenWriter::writtenAgain(int line, int from, int to, std::size_t within) const {
  std::string again;
  for (int column = from; column < to; ++column) {
    const Look& look = shown_[at(line, column)];
    if (look.code == 0 || !penDraws(look)) return {};
    again += glyphs_[look.code];
    if (again.size() >= within) return {};
  }
  return again;
}

bool ScreenWriter::penDraws(const Look& look) const {
  if (backgrounds_[look.background].number != pen_.background) return false;
  if (look.text < 0) return true;
  const TerminalColour& fore = foregrounds_[static_cast<unsigned char>(look.text)];
  return fore.number == pen_.foreground && fore.bold == pen_.bold;
}

// Bold has no code of its own to end it: the reset ends it and the colours
// with it.
void ScreenWriter::setForeground(int text, std::string& out) {
  const TerminalColour& fore = foregrounds_[static_cast<std::size_t>(text)];
  if (fore.bold != pen_.bold) {
    if (fore.bold) {
      out += codes_.bold();
    } else {
      out += codes_.reset();
      pen_.foreground = -1;
      pen_.background = -1;
    }
    pen_.bold = fore.bold;
  }
  if (fore.number != pen_.foreground) {
    out += foregroundCodes_[static_cast<std::size_t>(text)];
    pen_.foreground = fore.number;
  }
}

void ScreenWriter::setBackground(int background, std::string& out) {
  const TerminalColour& back = backgrounds_[static_cast<std::size_t>(background)];
  if (back.number == pen_.background) return;
  out += backgroundCodes_[static_cast<std::size_t>(background)];
  pen_.background = back.number;
}

void ScreenWriter::placeCursor(const Screen& screen, bool cursorShown, std::string& out) {
  const bool rowShown = screen.cursorRow() <= layout_.rows;
  if (cursorShown && rowShown) {
    moveTo(layout_.top + screen.cursorRow() - 1, layout_.left + screen.cursorColumn() - 1, out);
    if (cursorVisible_ != true) out += codes_.showCursor();
    cursorVisible_ = true;
  } else {
    if (cursorVisible_ != false) out += codes_.hideCursor();
    cursorVisible_ = false;
  }
}

}  // namespace gourd::terminal
