// Fuzzes the line editor with arbitrary key sequences typed from anywhere on
// the screen. The answer never grows past 255 characters, the editing
// cursor stays inside the text, the screen's cursor stays on the screen, and
// the text is echoed where the screen's cursor says it is.
//
// Input: a row byte and a column byte for where typing starts, then one key
// a byte: bytes below 0x10 are the named keys, 0x10 takes the next byte as a
// raw character code, any other byte is that character.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/line_editor.h"
#include "core/screen.h"
#include "fuzz_check.h"

namespace {

using gourd::Key;
using gourd::LineEditor;
using gourd::Screen;
using gourd::fuzz::require;
using K = Key::Kind;

constexpr std::array<K, 15> kNamedKeys = {
    K::enter, K::escape, K::tab,      K::backspace, K::del,     K::insert, K::home,  K::end,
    K::left,  K::right,  K::ctrlLeft, K::ctrlRight, K::ctrlEnd, K::ctrlC,  K::other,
};
constexpr std::uint8_t kRawCharacter = 0x10;

// Where the echo of the text begins, found back from the screen's cursor.
int anchorCell(const Screen& screen, const LineEditor& editor) {
  return (screen.cursorRow() - 1) * Screen::kColumns + (screen.cursorColumn() - 1) - editor.cursor();
}

bool echoesAt(const Screen& screen, const LineEditor& editor, int anchor) {
  const int length = static_cast<int>(editor.text().size());
  if (anchor < 0 || anchor + length > Screen::kRows * Screen::kColumns) return false;
  for (int i = 0; i < length; ++i) {
    const int cell = anchor + i;
    const auto shown = screen.at(cell / Screen::kColumns + 1, cell % Screen::kColumns + 1).code;
    if (shown != static_cast<std::uint8_t>(editor.text()[static_cast<std::size_t>(i)])) return false;
  }
  return true;
}

void checkEcho(const Screen& screen, const LineEditor& editor) {
  const int anchor = anchorCell(screen, editor);
  // Past the last cell of the fixed bottom row the cursor waits on that cell.
  const bool onLastCell = screen.cursorRow() == Screen::kRows && screen.cursorColumn() == Screen::kColumns;
  require(echoesAt(screen, editor, anchor) || (onLastCell && echoesAt(screen, editor, anchor + 1)),
          "the screen shows the text");
}

void checkInvariants(const Screen& screen, const LineEditor& editor) {
  require(editor.text().size() <= static_cast<std::size_t>(LineEditor::kMaxLength), "at most 255 characters");
  require(editor.cursor() >= 0 && editor.cursor() <= static_cast<int>(editor.text().size()), "cursor within the text");
  require(screen.cursorRow() >= 1 && screen.cursorRow() <= Screen::kRows, "cursor row on the screen");
  require(screen.cursorColumn() >= 1 && screen.cursorColumn() <= Screen::kColumns, "cursor column on the screen");
  require(editor.cellsDrawn() >= 0 && editor.cellsDrawn() <= Screen::kRows * Screen::kColumns, "cells drawn");
}

void checkAnswer(const std::string& typed) {
  const gourd::Answer answer = gourd::parseAnswer(typed);
  require(answer.text.size() <= typed.size(), "an answer is never longer than the typed text");
  require(answer.valid || answer.text.empty(), "a rejected answer is empty");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  Screen screen;
  screen.reset();
  screen.moveTo(1 + data[0] % Screen::kRows, 1 + data[1] % Screen::kColumns);
  auto editor = std::make_unique<LineEditor>(screen);
  for (std::size_t at = 2; at < size; ++at) {
    Key key = Key::character(data[at]);
    if (data[at] < kNamedKeys.size()) {
      key = Key::named(kNamedKeys[data[at]]);
    } else if (data[at] == kRawCharacter && at + 1 < size) {
      key = Key::character(data[++at]);
    }
    const LineEditor::Result result = editor->press(key);
    checkInvariants(screen, *editor);
    const bool lineOver = result == LineEditor::Result::done || result == LineEditor::Result::broken;
    // A finished line leaves the cursor behind the text, not on the editing cursor.
    if (!lineOver) checkEcho(screen, *editor);
    if (lineOver) {
      checkAnswer(editor->text());
      // The console ends the line and the next prompt types on from there.
      screen.lineEnd();
      editor = std::make_unique<LineEditor>(screen);
    }
  }
  return 0;
}
