// Line editing keys and the answer rules of a line input.
#include "core/line_editor.h"

#include <algorithm>

namespace gourd {

namespace {
constexpr int kTabStop = 8;
bool isBlank(char c) { return c == ' '; }
}  // namespace

LineEditor::LineEditor(Screen& screen)
    : screen_(screen), anchorRow_(screen.cursorRow()), anchorColumn_(screen.cursorColumn()) {
  if (screen.lineEndPending()) {
    screen_.lineEnd();
    anchorRow_ = screen_.cursorRow();
    anchorColumn_ = 1;
  }
}

// Typing that starts on the fixed bottom row cannot wrap, so it keeps to it.
int LineEditor::capacity() const {
  if (anchorRow_ > Screen::kScrollBottom) return std::min(kMaxLength, Screen::kColumns - anchorColumn_ + 1);
  return kMaxLength;
}

bool LineEditor::type(std::string_view codes) {
  const int n = static_cast<int>(codes.size());
  if (inserting_ || cursor_ + n > static_cast<int>(text_.size())) {
    const int grow = inserting_ ? n : cursor_ + n - static_cast<int>(text_.size());
    if (static_cast<int>(text_.size()) + grow > capacity()) return false;
  }
  if (inserting_) {
    text_.insert(static_cast<std::size_t>(cursor_), codes);
  } else {
    text_.replace(static_cast<std::size_t>(cursor_), std::min<std::size_t>(codes.size(), text_.size() - cursor_),
                  codes);
  }
  cursor_ += n;
  return true;
}

LineEditor::Result LineEditor::press(Key key) {
  using K = Key::Kind;
  const int oldLength = static_cast<int>(text_.size());
  const int length = oldLength;
  Result result = Result::editing;
  switch (key.kind) {
    case K::character:
      if (!type(std::string(1, static_cast<char>(key.code)))) result = Result::beep;
      break;
    case K::tab: {
      const int blanks = kTabStop - linearOf(cursor_) % kTabStop;
      if (!type(std::string(static_cast<std::size_t>(blanks), ' '))) result = Result::beep;
      break;
    }
    case K::left: cursor_ = std::max(0, cursor_ - 1); break;
    case K::right: cursor_ = std::min(length, cursor_ + 1); break;
    case K::ctrlLeft:
      while (cursor_ > 0 && isBlank(text_[cursor_ - 1])) --cursor_;
      while (cursor_ > 0 && !isBlank(text_[cursor_ - 1])) --cursor_;
      break;
    case K::ctrlRight:
      while (cursor_ < length && !isBlank(text_[cursor_])) ++cursor_;
      while (cursor_ < length && isBlank(text_[cursor_])) ++cursor_;
      break;
    case K::home: cursor_ = 0; break;
    case K::end: cursor_ = length; break;
    case K::insert: inserting_ = !inserting_; break;
    case K::del:
      if (cursor_ < length) text_.erase(static_cast<std::size_t>(cursor_), 1);
      break;
    case K::backspace:
      if (cursor_ > 0) text_.erase(static_cast<std::size_t>(--cursor_), 1);
      break;
    case K::escape:
      text_.clear();
      cursor_ = 0;
      break;
    case K::ctrlEnd: text_.erase(static_cast<std::size_t>(cursor_)); break;
    case K::enter: result = Result::done; break;
    case K::ctrlC: result = Result::broken; break;
    case K::other: break;
  }
  render(oldLength);
  if (result == Result::done || result == Result::broken) placeCursorAfterText();
  return result;
}

// Draws the text from the anchor, blanks what a shorter text left behind,
// scrolls when the text or the cursor needs a row below row 24, and puts the
// screen's cursor on the editing cursor.
void LineEditor::render(int oldLength) {
  const int length = static_cast<int>(text_.size());
  const int lastNeeded = linearOf(std::max(cursor_, length - 1));
  if (anchorRow_ <= Screen::kScrollBottom) {
    while (anchorRow_ + lastNeeded / Screen::kColumns > Screen::kScrollBottom && anchorRow_ > 1) {
      screen_.scroll();
      --anchorRow_;
    }
  }
  cellsDrawn_ = 0;
  const int span = std::max(length, oldLength);
  for (int i = 0; i < span; ++i) {
    const int lin = linearOf(i);
    const int row = anchorRow_ + lin / Screen::kColumns;
    if (row > Screen::kRows) break;
    screen_.put(row, lin % Screen::kColumns + 1, i < length ? static_cast<std::uint8_t>(text_[i]) : ' ');
    ++cellsDrawn_;
  }
  const int lin = linearOf(cursor_);
  const int row = anchorRow_ + lin / Screen::kColumns;
  if (row > Screen::kRows) {
    screen_.moveTo(Screen::kRows, Screen::kColumns);  // a full bottom row: the cursor waits on its last cell
    return;
  }
  screen_.moveTo(row, lin % Screen::kColumns + 1);
}

// Enter and Ctrl+C leave the cursor behind the last character, as if the
// text had been printed, so that the line end goes to the next row once.
void LineEditor::placeCursorAfterText() {
  const int length = static_cast<int>(text_.size());
  if (length == 0) {
    screen_.moveTo(anchorRow_, anchorColumn_);
    return;
  }
  const int last = linearOf(length - 1);
  const int row = std::min(Screen::kRows, anchorRow_ + last / Screen::kColumns);
  screen_.moveTo(row, last % Screen::kColumns + 2);  // column 81: a line end pending
}

Answer parseAnswer(std::string_view typed) {
  std::size_t at = 0;
  while (at < typed.size() && (typed[at] == ' ' || typed[at] == '\t')) ++at;
  Answer answer;
  std::size_t rest;
  if (at < typed.size() && typed[at] == '"') {
    const std::size_t close = typed.find('"', at + 1);
    const std::size_t end = close == std::string_view::npos ? typed.size() : close;
    answer.text = std::string(typed.substr(at + 1, end - at - 1));
    rest = close == std::string_view::npos ? typed.size() : close + 1;
  } else {
    const std::size_t comma = typed.find(',', at);
    const std::size_t end = comma == std::string_view::npos ? typed.size() : comma;
    std::string_view body = typed.substr(at, end - at);
    while (!body.empty() && body.back() == ' ') body.remove_suffix(1);
    answer.text = std::string(body);
    rest = end;
  }
  answer.valid =
      std::all_of(typed.begin() + static_cast<std::ptrdiff_t>(rest), typed.end(), [](char c) { return c == ' '; });
  if (!answer.valid) answer.text.clear();
  return answer;
}

}  // namespace gourd
