// The throw that opens every turn: the throw screen, the player's answer,
// both choices pictured, and the outcome for the bean in turnResult.
#include <array>
#include <cstddef>
#include <string>

#include "core/cp437.h"
#include "core/palette.h"
#include "core/text_rules.h"
#include "game/core/piece.h"
#include "game/duel/duel.h"

namespace gourd {

namespace {

enum Choice : std::size_t { paper, scissors, rock };

constexpr std::array<void (*)(Game&), 3> kBeanPictures = {showBeanPaper, showBeanScissors, showBeanRock};
constexpr std::array<void (*)(Game&), 3> kHarryPictures = {showHarryPaper, showHarryScissors, showHarryRock};

// Rows: the bean's choice; columns: Harry's.
constexpr std::array<std::array<TurnResult, 3>, 3> kOutcomes = {{
    {TurnResult::tie, TurnResult::lose, TurnResult::win},
    {TurnResult::win, TurnResult::tie, TurnResult::lose},
    {TurnResult::lose, TurnResult::win, TurnResult::tie},
}};

struct Answer {
  std::string_view upperCased;
  Choice choice;
};

// Anything else, whole words included, is a rock.
constexpr std::array<Answer, 2> kAnswers = {{{"P", paper}, {"S", scissors}}};

struct Draw {
  int below;
  Choice choice;
};

// Harry's draw of 0 to 10: paper below 4, scissors below 7, rock from 7 on.
constexpr std::array<Draw, 2> kHarryDraws = {{{4, paper}, {7, scissors}}};
constexpr int kDrawScale = 10;

struct OptionLine {
  int row;
  std::string_view key;
  std::string_view tail;
};

constexpr std::array<OptionLine, 3> kOptions = {{
    {5, "R)"_cp, "  ock"_cp},
    {6, "P)"_cp, "  aper"_cp},
    {7, "S)"_cp, "  cissors"_cp},
}};

constexpr int kOptionColumn = 3;
constexpr int kPromptRow = 9;
constexpr int kAnswerColumn = 18;
constexpr std::size_t kHeaderInside = 76;

// A header row: the fill between two full blocks.
std::string headerRow(char fill) {
  const std::string side(1, "█"_cp[0]);
  return side + std::string(kHeaderInside, fill) + side;
}

void drawHeader(Game& game) {
  Console& con = game.console;
  con.setColour(kLightMagenta);
  con.moveCursor(1, 1);
  con.printLine(headerRow("▀"_cp[0]));
  con.printLine("█                     C H O O S E   Y O U R   P O I S O N                    █"_cp);
  con.printLine(headerRow("▄"_cp[0]));
}

// The tails first, then the keys over their two leading blanks.
void drawOptions(Game& game) {
  Console& con = game.console;
  con.setColour(kMagenta);
  for (const OptionLine& option : kOptions) drawPiece(game, {option.row, kOptionColumn, option.tail});
  con.setColour(kLightMagenta);
  for (const OptionLine& option : kOptions) drawPiece(game, {option.row, kOptionColumn, option.key});
}

Choice readBeanChoice(Game& game) {
  Console& con = game.console;
  con.setColour(kBrightWhite);
  drawPiece(game, {kPromptRow, kOptionColumn, "What'll it be?"_cp});
  con.moveCursor(kPromptRow, kAnswerColumn);
  const std::string answer = upperCase(con.readLine("", false));
  for (const Answer& known : kAnswers)
    if (answer == known.upperCased) return known.choice;
  return rock;
}

Choice drawHarryChoice(Game& game) {
  const int draw = roundHalfEven(game.console.randomFraction() * static_cast<double>(kDrawScale));
  for (const Draw& range : kHarryDraws)
    if (draw < range.below) return range.choice;
  return rock;
}

}  // namespace

void playRockPaperScissors(Game& game) {
  Console& con = game.console;
  con.reseedFromClock();
  con.clearScreen();
  drawHeader(game);
  drawOptions(game);
  const Choice bean = readBeanChoice(game);
  kBeanPictures[bean](game);
  con.waitKey();
  const Choice harry = drawHarryChoice(game);
  kHarryPictures[harry](game);
  con.waitKey();
  game.state.turnResult = kOutcomes[bean][harry];
}

}  // namespace gourd
