// The model terminal's reading of bytes.
#include "terminal_model.h"

#include <algorithm>
#include <charconv>

#include "core/utf8.h"

namespace gourd::testkit {

namespace {

// Interprets a stream of bytes as a terminal would and keeps the resulting grid of cells. feed
// splits the bytes into control characters, escape sequences and UTF-8 characters; control carries
// out the sequences, and print puts characters at the cursor. Colours and weight go through
// attributes into a pen, which print copies into the cell and blank consults when erasing. Cursor,
// pending wrap, scroll region and pen last from one call to the next, so the order of the bytes
// matters.
constexpr char kEsc = '\x1b';

// The numbers of a parameter string, ';' or ':' apart; missing ones are 0.
std::vector<int> numbers(std::string_view text) {
  std::vector<int> out;
  int value = 0;
  for (const char c : text) {
    if (c >= '0' && c <= '9') {
      value = value * 10 + (c - '0');
    } else if (c == ';' || c == ':') {
      out.push_back(value);
      value = 0;
    }
  }
  // The last number has no separator after it. An empty string therefore gives a single 0, which
  // makes a bare CSI m a reset.
  out.push_back(value);
  return out;
}

int number(std::string_view text, std::size_t index, int fallback) {
  const std::vector<int> all = numbers(text);
  return index < all.size() && all[index] != 0 ? all[index] : fallback;
}

}  // namespace

// Both sizes must be at least 1, or moveTo has no valid range to clamp to. writes_ takes its size
// from cells_, which must stay declared before it. The scroll region starts as the whole screen.
TerminalModel::TerminalModel(int lines, int columns, bool erasesInBackground, bool lateWrap, bool autoMargins)
    : lines_(lines),
      columns_(columns),
      erasesInBackground_(erasesInBackground),
      lateWrap_(lateWrap),
      autoMargins_(autoMargins),
      cells_(static_cast<std::size_t>(lines * columns)),
      writes_(cells_.size()),
      bottom_(lines - 1) {}

// Line and column count from 0 and are not checked against the screen's size.
const TerminalModel::Cell& TerminalModel::at(int line, int column) const {
  return cells_[static_cast<std::size_t>(line * columns_ + column)];
}

TerminalModel::Cell TerminalModel::blank() const {
  Cell c;
  if (erasesInBackground_) c.background = pen_.background;
  return c;
}

int TerminalModel::mostWritesOfACell() const { return *std::max_element(writes_.begin(), writes_.end()); }

void TerminalModel::moveTo(int line, int column) {
  line_ = std::clamp(line, 0, lines_ - 1);
  column_ = std::clamp(column, 0, columns_ - 1);
  // An explicit move cancels a waiting wrap, so the next glyph lands at the new position and not
  // on the line after it.
  pendingWrap_ = false;
}

void TerminalModel::scrollUp(int count) {
  for (int i = 0; i < count; ++i) {
    const auto line = [&](int l) { return cells_.begin() + static_cast<std::ptrdiff_t>(l * columns_); };
    std::copy(line(top_ + 1), line(bottom_ + 1), line(top_));
    std::fill(line(bottom_), line(bottom_ + 1), blank());
    ++linesScrolled_;
  }
}

void TerminalModel::lineFeed() {
  pendingWrap_ = false;
  // Only the last line of the region scrolls. Below the region the cursor still moves down, and on
  // the screen's last line it stays put.
  if (line_ == bottom_) {
    scrollUp(1);
  } else if (line_ < lines_ - 1) {
    ++line_;
  }
}

void TerminalModel::print(char32_t glyph) {
  // The previous glyph filled the last column and the cursor waited there; the wrap, and any
  // scrolling it causes, happens only now that another glyph follows.
  if (pendingWrap_) {
    column_ = 0;
    lineFeed();
  }
  Cell& cell = cells_[static_cast<std::size_t>(line_ * columns_ + column_)];
  cell = pen_;
  cell.glyph = glyph;
  ++cellsWritten_;
  ++writes_[static_cast<std::size_t>(line_ * columns_ + column_)];
  if (column_ < columns_ - 1) {
    ++column_;
  } else if (lateWrap_) {
    // With 80 columns, a glyph in column 79 leaves the cursor at 79. Without automatic margins no
    // wrap is noted, and the next glyph overwrites the same cell.
    pendingWrap_ = autoMargins_;
  } else if (autoMargins_) {
    column_ = 0;
    lineFeed();
  }
}

void TerminalModel::eraseLine(int line, int from) {
  for (int c = from; c < columns_; ++c) cells_[static_cast<std::size_t>(line * columns_ + c)] = blank();
}

void TerminalModel::attributes(std::string_view parameters) {
  const std::vector<int> n = numbers(parameters);
  for (std::size_t i = 0; i < n.size(); ++i) {
    const int p = n[i];
    if (p == 0) {
      pen_ = Cell{};
    } else if (p == 10) {
      // The primary font, as some resets choose.
    } else if (p == 1) {
      pen_.bold = true;
    } else if (p == 22) {
      pen_.bold = false;
    } else if (p >= 30 && p <= 37) {
      pen_.foreground = p - 30;
    } else if (p >= 40 && p <= 47) {
      pen_.background = p - 40;
    } else if (p >= 90 && p <= 97) {
      // The bright colours follow the eight plain ones, so 91 becomes index 9.
      pen_.foreground = p - 90 + 8;
    } else if (p >= 100 && p <= 107) {
      pen_.background = p - 100 + 8;
    } else if (p == 39) {
      pen_.foreground = kDefault;
    } else if (p == 49) {
      pen_.background = kDefault;
    } else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (p == 38 ? pen_.foreground : pen_.background) = n[i + 2];
      // Steps over the 5 and the index, which would otherwise be read as attributes of their own.
      i += 2;
    } else if ((p == 38 || p == 48) && i + 1 < n.size() && n[i + 1] == 2) {
      // 38;2;r;g;b, or 38:2::r:g:b with an empty colour space.
      const bool colon = parameters.find(':') != std::string_view::npos;
      // The empty colour space reads as 0 and takes a place: 38:2::255:128:0 becomes 38, 2, 0,
      // 255, 128, 0, with red at i + 3. With semicolons red is at i + 2.
      const std::size_t first = i + (colon ? 3 : 2);
      if (first + 2 >= n.size()) throw UnknownSequence("a direct colour without its values");
      (p == 38 ? pen_.foreground : pen_.background) = (n[first] << 16) | (n[first + 1] << 8) | n[first + 2];
      i = first + 2;
    } else {
      throw UnknownSequence("SGR " + std::string(parameters));
    }
  }
}

void TerminalModel::control(std::string_view parameters, char final) {
  const bool privateMode = !parameters.empty() && parameters[0] == '?';
  // A case that returns has handled the sequence; one that breaks out of the switch reaches the
  // throw at the end. Positions count from 1 in the sequences and from 0 in the model.
  switch (final) {
    case 'H': moveTo(number(parameters, 0, 1) - 1, number(parameters, 1, 1) - 1); return;
    case 'G':
    case '`': moveTo(line_, number(parameters, 0, 1) - 1); return;
    case 'C': moveTo(line_, column_ + number(parameters, 0, 1)); return;
    case 'd': moveTo(number(parameters, 0, 1) - 1, column_); return;
    case 'r':
      top_ = number(parameters, 0, 1) - 1;
      bottom_ = number(parameters, 1, lines_) - 1;
      moveTo(0, 0);
      return;
    case 'S': scrollUp(number(parameters, 0, 1)); return;
    case 'K':
      if (number(parameters, 0, 0) != 0) break;
      eraseLine(line_, column_);
      return;
    case 'J':
      if (number(parameters, 0, 0) == 2) {
        for (int l = 0; l < lines_; ++l) eraseLine(l, 0);
      } else if (number(parameters, 0, 0) == 0) {
        eraseLine(line_, column_);
        for (int l = line_ + 1; l < lines_; ++l) eraseLine(l, 0);
      } else {
        break;
      }
      return;
    case 'm': attributes(parameters); return;
    case 'h':
    case 'l':
      if (privateMode && number(parameters.substr(1), 0, 0) == 25) cursorVisible_ = final == 'h';
      if (privateMode && number(parameters.substr(1), 0, 0) == 7) autoMargins_ = final == 'h';
      // The cursor's blinking (12, and screen's 34) and nothing else.
      if (privateMode || number(parameters, 0, 0) == 34) return;
      break;
    case 'c':
      if (privateMode) return;  // the Linux console's cursor shape
      break;
    default: break;
  }
  throw UnknownSequence(std::string("CSI ") + std::string(parameters) + final);
}

void TerminalModel::feed(std::string_view bytes) {
  // Bytes left from the last call come first, so a sequence cut between two calls is read whole.
  held_.append(bytes);
  std::size_t at = 0;
  while (at < held_.size()) {
    const char c = held_[at];
    if (c == kEsc) {
      if (at + 1 >= held_.size()) break;
      if (held_[at + 1] == '(') {  // a character set: B, the usual one
        if (at + 2 >= held_.size()) break;
        if (held_[at + 2] != 'B') throw UnknownSequence("ESC ( " + std::string(1, held_[at + 2]));
        at += 3;
        continue;
      }
      if (held_[at + 1] != '[') throw UnknownSequence("ESC " + std::string(1, held_[at + 1]));
      std::size_t end = at + 2;
      while (end < held_.size() && (held_[end] < 0x40 || held_[end] > 0x7E)) ++end;
      if (end >= held_.size()) break;
      control(std::string_view(held_).substr(at + 2, end - at - 2), held_[end]);
      at = end + 1;
      continue;
    }
    if (c == '\r') {
      moveTo(line_, 0);
    } else if (c == '\n') {
      lineFeed();
    } else if (c == '\a' || c == '\x0f') {
      // The bell, and the character set shift of a reset.
    } else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
      throw UnknownSequence("control byte " + std::to_string(static_cast<int>(c)));
    } else {
      const Utf8Char u = decodeUtf8(held_, at);
      if (u.status == Utf8Char::Status::truncated) break;
      if (u.status == Utf8Char::Status::invalid) throw UnknownSequence("bytes that are no UTF-8");
      if (u.c >= 0x80 && u.c < 0xA0) throw UnknownSequence("a C1 control character");
      print(u.c);
      at += u.length;
      continue;
    }
    ++at;
  }
  // Each break above leaves `at` on the start of the unfinished piece, so that piece stays held
  // for the next call.
  held_.erase(0, at);
}

}  // namespace gourd::testkit
