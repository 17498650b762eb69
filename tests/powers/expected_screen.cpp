// The expected pictures of the power tests and the spam they look for.
#include "expected_screen.h"

#include <gtest/gtest.h>

#include "console/cp437.h"
#include "powers/powers.h"

namespace gourd::testing {

namespace {

// Models a screen of 80 x 25 cells as text and colours, and compares it with what the game showed.
// Everything drawn goes through put, so a later call covers an earlier one and the order of calls
// matters. expectScreen turns the shown codes into UTF-8 to match the model, while spamShown
// searches recorded screens instead. A cell's colour is one character, its place in this string:
// colour 23 is 'n', and 31 is the highest.
constexpr std::string_view kColourDigits = "0123456789abcdefghijklmnopqrstuv";

// The row is fixed, while the offset is added to the column the sprite is placed at: a bean at
// column 10 starts its row 11 at column 8.
struct SpriteRow {
  int screenRow;
  int offset;
  std::string_view text;
};

constexpr std::array<SpriteRow, 5> kBean = {{
    {9, 0, "▄█▀█▀█▄"},
    {10, 0, "██▀▀▀██"},
    {11, -2, "▄▀███████▀▄"},
    {12, 0, "▀█████▀"},
    {13, 0, "▄█▀▀▀█▄"},
}};
// As wide as the row 10 it replaces, seven cells.
constexpr std::string_view kOpenFace = "█ ▀▀▀ █";

constexpr std::array<SpriteRow, 7> kSpleen = {{
    {7, 1, "▀█▀ ▀█▀"},
    {8, 2, "█▄ ▄█"},
    {9, 0, "▄█▀▀█▀▀█▄"},
    {10, 1, "██▄█▄██"},
    {11, -3, "█▄▄▄▄▄███▄▄▄▄▄█"},
    {12, 2, "█▓*▓█"},
    {13, 0, "▄███████▄"},
}};

// Expects the first byte of a character: the blocks of the sprites start with 0xE2 and take three
// bytes.
std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

// Only whole copies are laid down: a text of 7 characters fits 11 times, and 3 blanks fill the
// row. An empty text would never end the loop.
std::string spamRow(std::string_view spam) {
  std::string row;
  while (row.size() + spam.size() <= 80) row += spam;
  row.resize(80, ' ');
  return row;
}

}  // namespace

ExpectedScreen::ExpectedScreen() {
  for (auto& row : cells_) row.fill(" ");
  colours_.fill(std::string(80, '0'));
}

// The column moves on by one per character, while the position in the text moves by that
// character's bytes. Rows and columns count from 1, and the text must end by column 80.
ExpectedScreen& ExpectedScreen::put(int row, int column, std::string_view utf8, int colour) {
  for (std::size_t at = 0; at < utf8.size(); ++column) {
    const std::size_t length = utf8Length(static_cast<unsigned char>(utf8[at]));
    cells_[row - 1][column - 1] = std::string(utf8.substr(at, length));
    colours_[row - 1][column - 1] = kColourDigits[colour];
    at += length;
  }
  return *this;
}

ExpectedScreen& ExpectedScreen::repeat(int row, int column, std::string_view utf8Character, int count, int colour) {
  for (int n = 0; n < count; ++n) put(row, column + n, utf8Character, colour);
  return *this;
}

ExpectedScreen& ExpectedScreen::bean(int column, int colour, bool openFace) {
  for (const SpriteRow& r : kBean)
    put(r.screenRow, column + r.offset, openFace && r.screenRow == 10 ? kOpenFace : r.text, colour);
  return *this;
}

ExpectedScreen& ExpectedScreen::spleen(int column, int colour) {
  for (const SpriteRow& r : kSpleen) put(r.screenRow, column + r.offset, r.text, colour);
  return *this;
}

std::string ExpectedScreen::colours(int row) const { return colours_[row - 1]; }

// Masked cells read "?" on both sides, so that a row still compares whole.
void expectScreen(const Screen& shown, const ExpectedScreen& expected, bool (*masked)(int, int)) {
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::string shownText, expectedText;
    std::string shownColours = HeadlessGame::colours(shown, row);
    std::string expectedColours = expected.colours(row);
    for (int column = 1; column <= Screen::kColumns; ++column) {
      const bool hidden = masked && masked(row, column);
      shownText += hidden ? "?" : cp437ToUtf8(std::string(1, static_cast<char>(shown.at(row, column).code)));
      expectedText += hidden ? "?" : expected.cell(row, column);
      // The colours hold one character per cell and can be overwritten in place; the texts hold
      // several bytes per cell and are built by appending.
      if (hidden) shownColours[column - 1] = expectedColours[column - 1] = '?';
    }
    EXPECT_EQ(shownText, expectedText) << "text of row " << row;
    EXPECT_EQ(shownColours, expectedColours) << "colours of row " << row;
  }
}

std::vector<std::string> spamShown(const Recorder& recorder) {
  std::vector<std::string> shown;
  for (const ScreenShot& shot : recorder.screens) {
    if (shot.at != "clearScreen") continue;
    // The top row alone decides, and a spam recorded twice is listed twice.
    const std::string top = HeadlessGame::text(shot.screen, 1);
    for (const Superpower& power : kSuperpowers)
      if (top == spamRow(power.spamText)) shown.emplace_back(power.spamText);
  }
  return shown;
}

}  // namespace gourd::testing
