// Applying the server's records, each checked as the page checks them.
#include "support/page_model.h"

namespace gourd::web {

namespace {

// Rebuilds the page's state from server messages and builds the messages a page sends. A message
// is split into records, and applyRecord checks each by type: one hello comes first, and screens
// are refused until it has been accepted. Sounds, notices and the end are collected in public
// lists and fields for the caller to inspect.
constexpr std::size_t kColourBytes = (16 + 64) * 3;
constexpr std::size_t kCodePageBytes = 256 * 2;

bool validCursor(int row, int column) {
  return row >= 1 && row <= Screen::kRows && column >= 1 && column <= Screen::kColumns;
}

}  // namespace

bool PageModel::applyHello(std::string_view payload) {
  PayloadReader in(payload);
  if (in.u8() != kProtocolVersion) return false;
  for (picture::Glyph& glyph : font_.glyphs)
    for (std::uint8_t& row : glyph) row = in.u8();
  // Passes over 240 bytes of colours and 512 of code page to reach the message limit and the
  // volume, since the fields have no markers and are found by position alone.
  in.bytes(kColourBytes + kCodePageBytes);
  mostClientMessage_ = in.u16();
  volumePercent_ = in.u8();
  if (volumePercent_ > 100) return false;
  hello_ = !in.isShort() && in.atEnd();
  return hello_;
}

bool PageModel::applyScreen(std::string_view payload) {
  PayloadReader in(payload);
  const double t = in.f64();
  const int background = in.u8();
  const int flags = in.u8();
  const int row = in.u8();
  const int column = in.u8();
  const int colour = in.u8();
  if (in.isShort() || background > 63 || flags > 3 || !validCursor(row, column) || colour > 31) return false;
  // Runs are painted on a copy, so a bad run halfway through leaves the shown screen as it was.
  Screen next = screen_;
  while (!in.atEnd()) {
    const int runRow = in.u8();
    const int runColumn = in.u8();
    const int count = in.u8();
    // The last column of a run is its start plus count minus 1: three cells from kColumns - 2 just
    // fit, four do not.
    if (in.isShort() || count == 0 || !validCursor(runRow, runColumn) || runColumn + count - 1 > Screen::kColumns)
      return false;
    for (int c = runColumn; c < runColumn + count; ++c) {
      const std::uint8_t code = in.u8();
      const std::uint8_t cellColour = in.u8();
      if (in.isShort() || cellColour > 31) return false;
      next.setForeground(cellColour);
      next.put(runRow, c, code);
    }
    cellsReceived_ += static_cast<std::size_t>(count);
  }
  // Painting the cells changed the foreground, so the cursor's colour can only be set after the
  // last run.
  next.setBackground(background);
  next.setForeground(colour);
  next.moveTo(row, column);
  screen_ = next;
  // Bit 0 is the blink and bit 1 the cursor, so flags of 2 show the cursor with the blink off.
  blinkShown_ = (flags & 1) != 0;
  cursorShown_ = (flags & 2) != 0;
  screenTime_ = t;
  ++screenRecords_;
  if (afterScreen) afterScreen(*this);
  return true;
}

bool PageModel::applyRecord(std::uint8_t type, std::string_view payload) {
  PayloadReader in(payload);
  switch (static_cast<ServerRecord>(type)) {
    case ServerRecord::hello: return !hello_ && applyHello(payload);
    case ServerRecord::screen: return hello_ && applyScreen(payload);
    case ServerRecord::tone: {
      // Braces evaluate from left to right, which keeps the reads in wire order: start, seconds,
      // hz.
      ToneEvent tone{in.f64(), in.f64(), in.f64()};
      tones.push_back(tone);
      return !in.isShort() && in.atEnd();
    }
    case ServerRecord::stop: stops.push_back(in.f64()); return !in.isShort() && in.atEnd();
    case ServerRecord::beep: beeps.push_back(in.f64()); return !in.isShort() && in.atEnd();
    case ServerRecord::notice: {
      const auto notice = static_cast<Notice>(in.u8());
      // The text takes whatever is left of the payload, so there is no end to check for.
      notices.emplace_back(notice, std::string(in.rest()));
      return !in.isShort();
    }
    case ServerRecord::gameOver: gameOver = in.u8(); return !in.isShort() && in.atEnd();
  }
  // A type byte outside the enumeration matches no case and is refused here.
  return false;
}

bool PageModel::apply(std::string_view message) {
  return readRecords(message,
                     [this](std::uint8_t type, std::string_view payload) { return applyRecord(type, payload); });
}

// The byte sent is the kind's index in kWireKeys added to kFirstWireKey; a kind that is not in the
// table gives an empty message.
std::string keyMessage(Key::Kind kind) {
  std::string out;
  for (std::size_t i = 0; i < std::size(kWireKeys); ++i)
    if (kWireKeys[i] == kind)
      appendRecord(out, ClientRecord::key, std::string(1, static_cast<char>(kFirstWireKey + i)));
  return out;
}

std::string textMessage(std::string_view utf8) {
  std::string out;
  appendRecord(out, ClientRecord::text, utf8);
  return out;
}

}  // namespace gourd::web
