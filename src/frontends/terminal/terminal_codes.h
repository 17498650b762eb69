// The terminal's own control sequences, read once from its terminfo entry,
// and the few facts about it that decide which of them may be used. Only
// these sequences and the glyphs of code page 437 are ever written to the
// terminal. Padding is dropped: no terminal that can show the game needs it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "frontends/terminal/key_decoder.h"

namespace gourd::terminal {

class TerminalCodes {
 public:
  // The entry of `term`, or of $TERM when null; nothing when the system
  // has none for it. Reads the database only, never the terminal.
  static std::optional<TerminalCodes> load(const char* term);

  // Rows and columns count from 0. A move or scroll the terminal lacks
  // comes back empty, except moveTo, which every usable terminal has.
  std::string moveTo(int row, int column) const;
  std::string toColumn(int column) const;
  std::string right(int count) const;
  std::string scrollRegion(int top, int bottom) const;
  // Scrolls the region up by `count` lines, the cursor on its bottom row.
  // (The names `columns` and `lines` are terminfo's macros.)
  std::string scrollUp(int count) const;
  std::string foreground(int colour) const;
  std::string background(int colour) const;

  bool canPlaceCursor() const { return !cup_.empty(); }
  bool canColour(int atLeast) const { return colours_ >= atLeast && !setaf_.empty() && !setab_.empty(); }
  bool canScroll() const { return !csr_.empty() && (!ind_.empty() || !indn_.empty()); }
  bool hasAlternateScreen() const { return !smcup_.empty(); }
  // Erasing fills with the background colour in force (else with the
  // terminal's default one).
  bool erasesInBackground() const { return bce_; }
  // Writing the last cell of the last row scrolls the screen.
  bool lastCellScrolls() const { return am_ && !xenl_; }
  int colours() const { return colours_; }
  // The size the entry gives, for a terminal that does not tell its own.
  int entryLines() const { return lines_; }
  int entryColumns() const { return columns_; }
  bool directColour() const { return rgb_; }

  const std::string& reset() const { return sgr0_; }
  const std::string& bold() const { return bold_; }
  const std::string& clear() const { return clear_; }
  const std::string& eraseLine() const { return el_; }
  const std::string& carriageReturn() const { return cr_; }
  const std::string& showCursor() const { return cnorm_; }
  const std::string& hideCursor() const { return civis_; }
  const std::string& enterScreen() const { return smcup_; }
  const std::string& leaveScreen() const { return rmcup_; }
  const std::string& wrapOff() const { return rmam_; }
  const std::string& wrapOn() const { return smam_; }
  const std::string& bell() const { return bel_; }
  // Keypad transmit mode: the keys send what the entry says they send.
  const std::string& keypadOn() const { return smkx_; }
  const std::string& keypadOff() const { return rmkx_; }
  // The status line (a terminal's title): `text` between these two; empty
  // when the entry has none.
  const std::string& toStatusLine() const { return tsl_; }
  const std::string& fromStatusLine() const { return fsl_; }
  // The keys the entry names that the game has a use for.
  const std::vector<EntryKey>& keys() const { return keys_; }

 private:
  std::string cup_, hpa_, cuf_, cuf1_, csr_, ind_, indn_, setaf_, setab_;
  std::string sgr0_, bold_, clear_, el_, cr_, cnorm_, civis_, smcup_, rmcup_, rmam_, smam_, bel_, smkx_, rmkx_;
  std::string tsl_, fsl_;
  std::vector<EntryKey> keys_;
  bool bce_ = false;
  bool am_ = false;
  bool xenl_ = false;
  bool rgb_ = false;
  int colours_ = 0;
  int lines_ = 0;
  int columns_ = 0;
};

}  // namespace gourd::terminal
