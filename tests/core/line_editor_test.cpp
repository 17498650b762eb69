// The line editor's keys and the answer rules of a line input.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/line_editor.h"
#include "record/key_script.h"

namespace gourd {
namespace {

// Types scripted keys into a LineEditor on a plain Screen and checks the text, the cursor, the
// echoed cells and the result of the last key. A script is parsed into keys here, and type presses
// them one after another. The editor starts where the screen's cursor stands, so a test that cares
// about the place moves the cursor before typing. The last table leaves the editor aside and
// checks how parseAnswer shapes or refuses a finished line.
std::vector<Key> keysOf(std::string_view script) {
  std::vector<Key> keys;
  const auto items = parseKeyScript(script);
  for (const ScriptItem& item : *items) keys.push_back(item.key);
  return keys;
}

// What is left after a script: the text, the cursor as a count of the characters before it, and
// the result of the last key alone. The editor is gone by then, so the text is held by value.
struct Typed {
  std::string text;
  int cursor;
  LineEditor::Result last;
};

Typed type(std::string_view script, Screen& screen) {
  LineEditor editor(screen);
  // An empty script presses nothing and so reports that editing goes on.
  LineEditor::Result last = LineEditor::Result::editing;
  for (const Key& key : keysOf(script)) last = editor.press(key);
  return {editor.text(), editor.cursor(), last};
}

// Keys to type into an empty line, then the text and the cursor they must leave. The cursor counts
// from 0, so it is 3 after "abc".
struct EditCase {
  const char* keys;
  const char* text;
  int cursor;
  friend std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.keys; }
};

class LineEditorKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(LineEditorKeys, EditTheText) {
  Screen screen;
  screen.reset();
  const Typed typed = type(GetParam().keys, screen);
  EXPECT_EQ(typed.text, GetParam().text);
  EXPECT_EQ(typed.cursor, GetParam().cursor);
}

// In "abc{Left}{Left}X" the cursor goes from 3 to 1, and X replaces the b and moves it to 2. The
// words of "one two  three" begin at 0, 4 and 9, which is where the Ctrl-arrow cases must stop,
// both blanks being skipped at once. A tab fills with blanks: after "ab" it adds six to reach 8,
// and c leaves the cursor at 9. After eight characters it goes a full eight further.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditorKeys,
    ::testing::Values(EditCase{"abc", "abc", 3}, EditCase{"abc{Left}{Left}X", "aXc", 2},  // overwrite at first
                      EditCase{"abc{Left}{Left}{Ins}X", "aXbc", 2},                       // Insert toggles insertion
                      EditCase{"abc{Left}{Left}{Ins}{Ins}X", "aXc", 2},                   // and back
                      EditCase{"abc{Home}X", "Xbc", 1}, EditCase{"abc{Home}{End}X", "abcX", 4},
                      EditCase{"abc{Left}{Left}{Left}{Left}", "abc", 0},  // stops at the start
                      EditCase{"abc{Right}", "abc", 3},                   // and at the end
                      EditCase{"abc{Home}{Del}", "bc", 0}, EditCase{"abc{End}{Del}", "abc", 3},
                      EditCase{"abc{Bksp}", "ab", 2}, EditCase{"abc{Home}{Bksp}", "abc", 0},
                      EditCase{"abc{Left}{Bksp}", "ac", 1}, EditCase{"abc{Esc}", "", 0}, EditCase{"abc{Esc}d", "d", 1},
                      EditCase{"abcdef{Home}{Right}{Right}{Ctrl-End}", "ab", 2},
                      EditCase{"one two  three{Ctrl-Left}", "one two  three", 9},
                      EditCase{"one two  three{Ctrl-Left}{Ctrl-Left}", "one two  three", 4},
                      EditCase{"one two  three{Home}{Ctrl-Right}", "one two  three", 4},
                      EditCase{"one two  three{Home}{Ctrl-Right}{Ctrl-Right}", "one two  three", 9},
                      EditCase{"one{Ctrl-Right}", "one", 3},
                      EditCase{"ab{Tab}c", "ab      c", 9},  // from column 1: to the 8th cell
                      EditCase{"abcdefgh{Tab}c", "abcdefgh        c", 17}));

TEST(LineEditor, TabStopsFollowTheScreenColumnWhereTypingBegan) {
  Screen screen;
  screen.reset();
  screen.moveTo(9, 18);  // 17 cells before the text: the next stop is 7 cells on
  const Typed typed = type("{Tab}x", screen);
  // Stops lie at multiples of eight cells of the screen row, here 24, and 24 less 17 is 7. Counted
  // from the start of the text, the tab would have given eight blanks.
  EXPECT_EQ(typed.text, "       x");
}

TEST(LineEditor, TakesAtMost255CharactersAndBeepsBeyond) {
  Screen screen;
  screen.reset();
  screen.moveTo(10, 5);
  LineEditor editor(screen);
  for (int i = 0; i < 255; ++i) ASSERT_EQ(editor.press(Key::character('a')), LineEditor::Result::editing);
  EXPECT_EQ(editor.press(Key::character('b')), LineEditor::Result::beep);
  EXPECT_EQ(editor.text().size(), 255u);
  // Home puts the cursor on an existing character, so the c replaces one and the length stays 255.
  // With insertion on, the d would make it 256.
  editor.press(Key::named(Key::Kind::home));
  EXPECT_EQ(editor.press(Key::character('c')), LineEditor::Result::editing) << "overwriting needs no room";
  editor.press(Key::named(Key::Kind::insert));
  EXPECT_EQ(editor.press(Key::character('d')), LineEditor::Result::beep) << "inserting does";
  EXPECT_EQ(editor.text().size(), 255u);
}

TEST(LineEditor, EchoesWhereTypingBeganAndBlanksWhatWasErased) {
  Screen screen;
  screen.reset();
  screen.setForeground(15);
  screen.moveTo(10, 31);
  const Typed typed = type("Blobby{Bksp}{Bksp}", screen);
  EXPECT_EQ(typed.text, "Blob");
  // The two cells that held "by" are blank again, and the cursor stands four cells after column
  // 31.
  EXPECT_EQ(screen.rowText(10).substr(30, 7), "Blob   ");
  EXPECT_EQ(screen.at(10, 31).colour, 15);
  EXPECT_EQ(screen.cursorColumn(), 35);
}

TEST(LineEditor, LongTextWrapsAndScrollsFromTheBottomRow) {
  Screen screen;
  screen.reset();
  screen.put(1, 1, 'T');
  // Ten cells are left on row 24, columns 71 to 80, so the last five of the fifteen characters
  // must go on to a new row.
  screen.moveTo(24, 71);
  const Typed typed = type(std::string(15, 'x'), screen);
  EXPECT_EQ(typed.text.size(), 15u);
  EXPECT_EQ(screen.at(1, 1).code, ' ') << "the screen scrolled once";
  // The scroll moved the first ten characters up from row 24 to row 23, and the editor has to
  // follow its text there.
  EXPECT_EQ(screen.rowText(23).substr(70), std::string(10, 'x'));
  EXPECT_EQ(screen.rowText(24).substr(0, 6), "xxxxx ");
  EXPECT_EQ(screen.cursorRow(), 24);
  EXPECT_EQ(screen.cursorColumn(), 6);
}

TEST(LineEditor, TypingOnTheFixedBottomRowKeepsToItsLastCell) {
  Screen screen;
  screen.reset();
  screen.moveTo(25, 71);
  LineEditor editor(screen);
  // The tenth character fills column 80 and is still accepted. The cursor has nowhere further to
  // go, so it stays on that cell, and the next character is refused for want of room, long before
  // the limit of 255.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(editor.press(Key::character('b')), LineEditor::Result::editing);
  EXPECT_EQ(editor.press(Key::character('b')), LineEditor::Result::beep) << "row 25 does not scroll";
  EXPECT_EQ(screen.rowText(25).substr(70), std::string(10, 'b'));
  EXPECT_EQ(screen.cursorRow(), 25);
  EXPECT_EQ(screen.cursorColumn(), 80);
}

TEST(LineEditor, EnterLeavesTheCursorBehindTheTextAndCtrlCBreaks) {
  Screen screen;
  screen.reset();
  screen.moveTo(5, 1);
  // The 80 characters fill row 5 exactly. The cursor stays on that row with the line end pending,
  // so the caller's own line end does not leave an empty row between.
  EXPECT_EQ(type(std::string(80, 'y') + "\n", screen).last, LineEditor::Result::done);
  EXPECT_EQ(screen.cursorRow(), 5);
  EXPECT_TRUE(screen.lineEndPending()) << "a full row, then one line end reaches the next row";
  screen.moveTo(7, 1);
  EXPECT_EQ(type("ab{Ctrl-C}", screen).last, LineEditor::Result::broken);
}

// A typed line, whether it is accepted, and the answer it gives. The answer is compared only for
// accepted lines, so refused ones carry an empty string.
struct AnswerCase {
  const char* typed;
  bool valid;
  const char* answer;
  friend std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.typed; }
};

class AnswerRules : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerRules, ShapeTheAnswer) {
  const Answer answer = parseAnswer(GetParam().typed);
  EXPECT_EQ(answer.valid, GetParam().valid) << GetParam().typed;
  if (GetParam().valid) {
    EXPECT_EQ(answer.text, GetParam().answer);
  }
}

// Blanks and tabs before the answer are dropped, but after it only blanks are, so "Blob\t" keeps
// its tab. A quote at the start keeps everything up to the closing quote, commas and blanks
// included, or up to the end if none closes it. Only blanks may follow the closing quote. A quote
// further in, as in ab"cd, is an ordinary character. A comma outside quotes refuses the line, even
// with nothing after it.
INSTANTIATE_TEST_SUITE_P(Rules, AnswerRules,
                         ::testing::Values(AnswerCase{"Blob", true, "Blob"}, AnswerCase{"", true, ""},
                                           AnswerCase{"   \t  Blob", true, "Blob"}, AnswerCase{"Blob   ", true, "Blob"},
                                           AnswerCase{"Blob\t", true, "Blob\t"}, AnswerCase{"a b", true, "a b"},
                                           AnswerCase{"\"  a, b  \"", true, "  a, b  "},
                                           AnswerCase{"\"open to the end  ", true, "open to the end  "},
                                           AnswerCase{"\"quoted\"   ", true, "quoted"},
                                           AnswerCase{"\"quoted\" x", false, ""}, AnswerCase{"ab\"cd", true, "ab\"cd"},
                                           AnswerCase{"a,b", false, ""}, AnswerCase{"a,", false, ""},
                                           AnswerCase{",", false, ""}));

}  // namespace
}  // namespace gourd
