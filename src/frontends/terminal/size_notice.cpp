// The too-small notice's words and their lines.
#include "frontends/terminal/size_notice.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "core/screen.h"

namespace gourd::terminal {

namespace {

// Decides whether a window can show the screen, and words the notice for when it cannot. The fit
// test takes its row count from linesNeeded, while the notice picks its sizes from the same flag
// by itself, so the two must change together. Each paragraph is then wrapped to the window's
// width.
constexpr int kShortRows = Screen::kRows - 1;

std::string size(int columns, int lines) { return std::to_string(columns) + " x " + std::to_string(lines); }

// Words into lines of at most `width`; a paragraph begins a new line.
void wrap(const std::string& paragraph, int width, std::vector<std::string>& out) {
  std::istringstream words(paragraph);
  std::string line;
  for (std::string word; words >> word;) {
    // The pending line goes out before the pieces of an overlong word, which keeps the order; at
    // width 4, "terminal" becomes "term", and "inal" stays to start the next line.
    while (static_cast<int>(word.size()) > width) {
      if (!line.empty()) out.push_back(std::exchange(line, {}));
      out.push_back(word.substr(0, static_cast<std::size_t>(width)));
      word.erase(0, static_cast<std::size_t>(width));
    }
    if (word.empty()) continue;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width)
      out.push_back(std::exchange(line, {}));
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) out.push_back(line);
}

}  // namespace

int linesNeeded(bool bottomRowBlank) { return bottomRowBlank ? kShortRows : Screen::kRows; }

bool screenFits(int columns, int lines, bool bottomRowBlank) {
  return columns >= Screen::kColumns && lines >= linesNeeded(bottomRowBlank);
}

std::vector<std::string> sizeNotice(int columns, int lines, bool bottomRowBlank) {
  std::vector<std::string> paragraphs;
  if (bottomRowBlank) {
    paragraphs.push_back("This game needs a terminal of at least " + size(Screen::kColumns, kShortRows) + " (" +
                         size(Screen::kColumns, Screen::kRows) + " once its bottom row is used); this one is " +
                         size(columns, lines) + ".");
  } else {
    paragraphs.push_back("This game needs a terminal of at least " + size(Screen::kColumns, Screen::kRows) +
                         "; this one is " + size(columns, lines) + ".");
    // Such a window is wide enough and short by just the bottom row, so the notice explains why it
    // does not do now.
    if (columns >= Screen::kColumns && lines == kShortRows)
      paragraphs.push_back(std::to_string(kShortRows) + " rows do while the bottom row is blank, and it is not now.");
  }
  paragraphs.push_back("Enlarge the window, or press Ctrl+C to quit.");
  std::vector<std::string> out;
  // At width 0 the cutting loop in wrap would never shorten a word and never end, hence at least
  // 1.
  for (const std::string& p : paragraphs) wrap(p, std::max(columns, 1), out);
  return out;
}

}  // namespace gourd::terminal
