// Encoding what the console shows into records.
#include "frontends/web/server_records.h"

#include <algorithm>
#include <cmath>

#include "core/cp437.h"
#include "core/palette.h"

namespace gourd::web {

namespace {

// Builds the server's records, each payload first and then wrapped by appendRecord(), which needs
// it whole to give its length. Most functions here keep no state. ScreenEncoder does: it remembers
// the screen, blink phase and cursor state last sent, and append() writes just the differences
// from them. Its records therefore build on one another and must reach the page in the order they
// were made.
void appendRgb(std::string& out, Rgb c) {
  appendU8(out, c.r);
  appendU8(out, c.g);
  appendU8(out, c.b);
}

bool sameCells(const Screen& a, const Screen& b) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (a.at(row, column) != b.at(row, column)) return false;
  return true;
}

}  // namespace

std::string helloRecord(const picture::Font& font, std::size_t mostClientMessage, double volume) {
  std::string payload;
  appendU8(payload, kProtocolVersion);
  for (const picture::Glyph& glyph : font.glyphs)
    for (const std::uint8_t row : glyph) appendU8(payload, row);
  for (const Rgb& c : kTextColours) appendRgb(payload, c);
  for (int palette = 0; palette < kHelloBackgrounds; ++palette) appendRgb(payload, backgroundRgb(palette));
  // Code page 437's characters all lie below U+10000, so 16 bits hold each of them.
  for (const char32_t c : kCp437Glyphs) appendU16(payload, static_cast<std::uint16_t>(c));
  appendU16(payload, static_cast<std::uint16_t>(mostClientMessage));
  // Clamped before scaling, so that the level stays between 0 and kHelloFullLevel whatever volume
  // comes in.
  appendU8(payload, static_cast<std::uint8_t>(std::lround(std::clamp(volume, 0.0, 1.0) * kHelloFullLevel)));
  std::string out;
  appendRecord(out, ServerRecord::hello, payload);
  return out;
}

void appendTone(std::string& out, double start, double seconds, double hz) {
  std::string payload;
  appendF64(payload, start);
  appendF64(payload, seconds);
  appendF64(payload, hz);
  appendRecord(out, ServerRecord::tone, payload);
}

void appendStop(std::string& out, double at) {
  std::string payload;
  appendF64(payload, at);
  appendRecord(out, ServerRecord::stop, payload);
}

void appendBeep(std::string& out, double at) {
  std::string payload;
  appendF64(payload, at);
  appendRecord(out, ServerRecord::beep, payload);
}

void appendNotice(std::string& out, Notice notice, std::string_view text) {
  std::string payload;
  appendU8(payload, static_cast<std::uint8_t>(notice));
  // One byte of the payload is already taken by the notice's number, which leaves 65534 for the
  // text; a longer text is cut to keep the length within its 16 bits.
  payload += text.substr(0, kMostPayload - 1);
  appendRecord(out, ServerRecord::notice, payload);
}

void appendGameOver(std::string& out, int status) {
  std::string payload;
  // Only the low eight bits go out: a status of -1 reaches the page as 255.
  appendU8(payload, static_cast<std::uint8_t>(status));
  appendRecord(out, ServerRecord::gameOver, payload);
}

// The blink phase matters only while something blinks; the cursor's place
// and colour only while it shows.
bool ScreenEncoder::changed(const Screen& screen, bool blinkShown, bool cursorShown) const {
  // Until a first record has gone out, told_ makes any screen count as changed, even one equal to
  // the initial shown_.
  if (!told_ || screen.background() != shown_.background() || cursorShown != cursorShown_) return true;
  if (cursorShown && (screen.cursorRow() != shown_.cursorRow() || screen.cursorColumn() != shown_.cursorColumn() ||
                      screen.foreground() != shown_.foreground()))
    return true;
  if (blinkShown != blinkShown_ && screen.blinking()) return true;
  return !sameCells(screen, shown_);
}

void ScreenEncoder::appendRuns(std::string& payload, const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    for (int column = 1; column <= Screen::kColumns;) {
      if (screen.at(row, column) == shown_.at(row, column)) {
        ++column;
        continue;
      }
      // Changed cells with a short unchanged gap between them share a run, as each run costs three
      // bytes of its own and a cell two. If columns 5 and 7 changed and a gap of one is allowed,
      // end goes from 6 to 8 and one run of three cells takes 9 bytes, where two runs would take
      // 10. Since end moves only on a changed cell, unchanged cells at the tail are left out.
      int end = column + 1;  // one past the run's last changed cell
      for (int gap = 0; end + gap <= Screen::kColumns && gap <= kMostGapInRun;) {
        if (screen.at(row, end + gap) != shown_.at(row, end + gap)) {
          end += gap + 1;
          gap = 0;
        } else {
          ++gap;
        }
      }
      appendU8(payload, static_cast<std::uint8_t>(row));
      appendU8(payload, static_cast<std::uint8_t>(column));
      appendU8(payload, static_cast<std::uint8_t>(end - column));
      for (int c = column; c < end; ++c) {
        appendU8(payload, screen.at(row, c).code);
        appendU8(payload, screen.at(row, c).colour);
      }
      // Counts the cells' two bytes each, without the run's three bytes of row, column and length.
      cellBytes_ += static_cast<std::size_t>(2 * (end - column));
      column = end;
    }
  }
}

bool ScreenEncoder::append(std::string& out, double t, const Screen& screen, bool blinkShown, bool cursorShown) {
  // When nothing visible has changed, out is left as it was and the remembered state stays.
  if (!changed(screen, blinkShown, cursorShown)) return false;
  std::string payload;
  appendF64(payload, t);
  appendU8(payload, static_cast<std::uint8_t>(screen.background()));
  appendU8(payload,
           static_cast<std::uint8_t>((blinkShown ? kBlinkShownFlag : 0) | (cursorShown ? kCursorShownFlag : 0)));
  // The cursor's place and colour are sent even while it is hidden, so that the fields before the
  // runs have a fixed size.
  appendU8(payload, static_cast<std::uint8_t>(screen.cursorRow()));
  appendU8(payload, static_cast<std::uint8_t>(screen.cursorColumn()));
  appendU8(payload, static_cast<std::uint8_t>(screen.foreground()));
  appendRuns(payload, screen);
  appendRecord(out, ServerRecord::screen, payload);
  // Must come after appendRuns(), which compares with the old shown_; copied earlier, the two
  // screens would be equal and no cell would be sent.
  shown_ = screen;
  blinkShown_ = blinkShown;
  cursorShown_ = cursorShown;
  told_ = true;
  return true;
}

}  // namespace gourd::web
