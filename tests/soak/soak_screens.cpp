// Reading the soak's screens.
#include "soak_screens.h"

#include <cctype>

#include "core/cp437.h"

namespace gourd::soak {

namespace {

// The blanks are part of the match, so a change in the spacing of the game's ending screens has to
// be repeated in both lines.
constexpr std::string_view kWinLine = "Y  O  U         W  I  N";
constexpr std::string_view kLoseLine = "Y  O  U       L  O  S  E";
// Rows and columns count from 1 here, as the cursor does.
constexpr int kEndingRow = 12;
constexpr int kBeanHitPointsColumn = 3;
constexpr int kHarryHitPointsColumn = 75;
// The highest values still accepted: a background of 63 passes and 64 is a fault.
constexpr int kMaxBackground = 63;
constexpr int kMaxForeground = 31;
constexpr int kFrameBottomRow = 22;

// A number in the form printNumber gives it: a blank or "-", digits, a blank.
std::optional<int> numberAt(const Screen& screen, int row, int column) {
  // The column counts from 1 and the string from 0, so column 75 starts at offset 74.
  const std::string text = screen.rowText(row).substr(static_cast<std::size_t>(column - 1));
  if (text.empty() || (text[0] != ' ' && text[0] != '-')) return std::nullopt;
  std::size_t end = 1;
  int value = 0;
  while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end])))
    value = value * 10 + (text[end++] - '0');
  // At least one digit and a closing blank are required: " 12 " gives 12 and "-3 " gives -3, while
  // "- ", " 12x" and digits that run to the end of the row give nothing.
  if (end == 1 || end >= text.size() || text[end] != ' ') return std::nullopt;
  return text[0] == '-' ? -value : value;
}

}  // namespace

// The row is cut before it is converted, so length counts screen cells and not bytes: "█▀▀" is
// three cells but nine bytes in UTF-8.
std::string textAt(const Screen& screen, int row, int column, int length) {
  return cp437ToUtf8(
      screen.rowText(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
}

// Converts the whole row first, so the text sought must be UTF-8 and may stand at any column.
bool rowContains(const Screen& screen, int row, std::string_view utf8) {
  return cp437ToUtf8(screen.rowText(row)).find(utf8) != std::string::npos;
}

bool showsTitle(const Screen& screen) {
  return rowContains(screen, 3, "G O U R D - K I D N E Y   F E U D  O F  R U I N") &&
         textAt(screen, 7, 35, 10) == "it's true.";
}

// Both marks must match. The length given to textAt has to equal the number of cells in the text,
// here 21, because the whole strings are compared.
bool isBattleScreen(const Screen& screen) {
  return textAt(screen, 1, 1, 3) == "█▀▀" && textAt(screen, 2, 58, 21) == "Dudor iri Ruda Vevaze";
}

bool asksToContinue(const Screen& screen) { return textAt(screen, 18, 3, 25) == "Press Any Key To Continue"; }

std::optional<HitPoints> shownHitPoints(const Screen& screen) {
  const auto bean = numberAt(screen, 3, kBeanHitPointsColumn);
  const auto harry = numberAt(screen, 3, kHarryHitPointsColumn);
  // One unreadable number discards both, so a caller never gets a half-read pair.
  if (!bean || !harry) return std::nullopt;
  return HitPoints{*bean, *harry};
}

Ending endingShown(const Screen& screen) {
  if (rowContains(screen, kEndingRow, kWinLine)) return Ending::win;
  if (rowContains(screen, kEndingRow, kLoseLine)) return Ending::lose;
  return Ending::none;
}

// Returns the first problem found, testing the background and the cursor before going through the
// cells.
std::optional<std::string> screenFault(const Screen& screen) {
  if (screen.background() > kMaxBackground) return "background " + std::to_string(screen.background());
  if (screen.cursorRow() < 1 || screen.cursorRow() > Screen::kRows || screen.cursorColumn() < 1 ||
      screen.cursorColumn() > Screen::kColumns)
    return "the cursor at " + std::to_string(screen.cursorRow()) + ", " + std::to_string(screen.cursorColumn());
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (screen.at(row, column).colour > kMaxForeground)
        return "colour " + std::to_string(screen.at(row, column).colour) + " at " + std::to_string(row) + ", " +
               std::to_string(column);
  return std::nullopt;
}

std::optional<std::string> battleFrameFault(const Screen& screen) {
  // On rows 1 to 22 both the first and the last column must hold a full block, so text that runs
  // over the right edge shows up as a broken cell.
  for (int row = 1; row <= kFrameBottomRow; ++row)
    for (const int column : {1, Screen::kColumns})
      if (textAt(screen, row, column, 1) != "█")
        return "the battle screen's frame is broken at " + std::to_string(row) + ", " + std::to_string(column);
  // Below the frame only the characters are compared, so a blank cell passes whatever its colour.
  for (int row = kFrameBottomRow + 1; row <= Screen::kRows; ++row)
    if (screen.rowText(row) != std::string(Screen::kColumns, ' '))
      return "the battle screen has something on row " + std::to_string(row);
  return std::nullopt;
}

}  // namespace gourd::soak
