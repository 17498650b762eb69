// The line editor behind readLine: a state machine fed one key at a time.
// It echoes the text onto the screen from the place where typing began,
// wrapping and scrolling like printed text, and tells its caller when to
// beep, when the line is done and when the player broke off.
#pragma once

#include <string>
#include <string_view>

#include "core/key.h"
#include "core/screen.h"

namespace gourd {

class LineEditor {
 public:
  static constexpr int kMaxLength = 255;

  enum class Result { editing, beep, done, broken };

  // Typing begins at the screen's cursor, in the colour in force.
  explicit LineEditor(Screen& screen);

  Result press(Key key);

  const std::string& text() const { return text_; }
  int cursor() const { return cursor_; }
  // Cells written to the screen by the last key, for the display's pacing.
  int cellsDrawn() const { return cellsDrawn_; }

 private:
  bool type(std::string_view codes);
  int capacity() const;
  void render(int oldLength);
  void placeCursorAfterText();
  int linearOf(int index) const { return anchorColumn_ - 1 + index; }

  Screen& screen_;
  int anchorRow_;
  int anchorColumn_;
  std::string text_;
  int cursor_ = 0;
  bool inserting_ = false;
  int cellsDrawn_ = 0;
};

// The answer rules of a line input: leading blanks and tabs dropped; a text
// that opens with a double quote runs to the next one (or the end); any other
// runs to a comma, trailing blanks dropped. Anything but blanks after the
// answer means "Redo from start": then the result is empty.
struct Answer {
  bool valid = false;
  std::string text;
};
Answer parseAnswer(std::string_view typed);

}  // namespace gourd
