// The bean's colour from its typed name, the bean and spleen as a golden
// game shows them, and drawn at their places, in part, in other colours and
// over other pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/sprites/expected_sprites.h"
#include "game/sprites/sprites.h"
#include "support/expected_screen.h"
#include "support/headless_game.h"

namespace gourd {
namespace {

using testkit::BeanPainting;
using testkit::ExpectedScreen;
using testkit::HeadlessGame;
using testkit::SpleenPainting;
using testkit::utf8Of;

struct ColourCase {
  std::string_view answer;
  int colour;
};

TEST(SetBeanColour, TakesTheFirstWholeMatchOfTheUpperCasedAnswerElseLightGrey) {
  constexpr ColourCase kCases[] = {
      {"blue", 1},  {"green", 2},  {"Green", 2}, {"GREEN", 2},   {"cyan", 3},         {"Red", 4},        {"magenta", 5},
      {"brown", 6}, {"White", 15}, {"gray", 8},  {"yellow", 14}, {"grey", 7},         {"light blue", 7}, {"purple", 7},
      {"", 7},      {" red", 7},   {"red ", 7},  {"REDS", 7},    {"bright white", 7}, {"black", 7},
  };
  for (const ColourCase& c : kCases) {
    HeadlessGame g;
    g.game.state.beanColour = std::string(c.answer);
    g.console.setColour(0, 2);
    setBeanColour(g.game);
    EXPECT_EQ(g.screen().foreground(), c.colour) << '"' << c.answer << '"';
    EXPECT_EQ(g.screen().background(), 2) << "the background stays";
  }
}

// A screen of a golden transcript: its rows' texts and colour digits.
struct GoldenScreen {
  std::vector<std::string> text;
  std::vector<std::string> colours;
};

// The strings of the list named `key` in a transcript line.
std::vector<std::string> listOf(const std::string& line, const std::string& key) {
  std::vector<std::string> out;
  std::size_t at = line.find("\"" + key + "\":[");
  if (at == std::string::npos) return out;
  at += key.size() + 4;
  while (at < line.size() && line[at] == '"') {
    std::string item;
    for (++at; at < line.size() && line[at] != '"'; ++at) {
      if (line[at] == '\\') ++at;
      item += line[at];
    }
    out.push_back(item);
    at += 2;  // the closing quote and the comma or bracket
  }
  return out;
}

// The won game's first battle screen: its second key wait (the first shows
// the rolls).
GoldenScreen goldenBattleScreen() {
  std::ifstream in(GOURD_GAMES_DIR "/bean_wins.jsonl");
  int waits = 0;
  for (std::string line; std::getline(in, line);)
    if (line.find(R"("at":"waitKey")") != std::string::npos && ++waits == 2)
      return {listOf(line, "text"), listOf(line, "fg")};
  return {};
}

// Above the ground and between the side walls, the battle screen shows the
// two sprites alone: the same cells, and the same colour in every cell that
// is not blank, as they draw at their standard places.
TEST(Sprites, AtTheirPlacesShowThePicturesOfAGoldenBattleScreen) {
  const GoldenScreen golden = goldenBattleScreen();
  ASSERT_EQ(golden.text.size(), static_cast<std::size_t>(Screen::kRows));
  ASSERT_EQ(golden.colours.size(), static_cast<std::size_t>(Screen::kRows));
  HeadlessGame g;
  g.game.state.beanColour = "green";  // as typed in that game
  g.console.setScreenMode(9);
  drawSpleen(g.game);
  drawBean(g.game);
  constexpr std::size_t kFirst = 1;  // the cell after the left wall
  constexpr std::size_t kCells = Screen::kColumns - 2;
  for (int row = 4; row <= 13; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const std::string goldenCodes = testkit::cp437(golden.text[static_cast<std::size_t>(row - 1)]);
    const std::string drawnCodes = g.screen().rowText(row);
    ASSERT_EQ(goldenCodes.size(), drawnCodes.size());
    const std::string drawn = utf8Of(drawnCodes.substr(kFirst, kCells));
    const std::string shown = utf8Of(goldenCodes.substr(kFirst, kCells));
    EXPECT_EQ(drawn, shown) << "drawn:  " << drawn << "\ngolden: " << shown;
    const std::string drawnColours = HeadlessGame::colours(g.screen(), row);
    const std::string& goldenColours = golden.colours[static_cast<std::size_t>(row - 1)];
    for (std::size_t cell = kFirst; cell < kFirst + kCells; ++cell) {
      if (goldenCodes[cell] == ' ') continue;
      EXPECT_EQ(drawnColours[cell], goldenColours[cell]) << "column " << cell + 1;
    }
  }
}

// Its open form is the plain face with the mouth open: blanks in its second
// and sixth cells.
TEST(Sprites, TheBeansOpenFaceIsItsFaceWithTheMouthOpen) {
  std::string open(beanRows()[testkit::kBeanFaceRow - 1].text);
  ASSERT_EQ(open.size(), 7u);
  open[1] = ' ';
  open[5] = ' ';
  EXPECT_EQ(utf8Of(openBeanFace()), utf8Of(open));
}

struct DrawingCase {
  const char* label;
  std::function<void(Game&)> draw;
  std::function<void(ExpectedScreen&)> paint;
  std::optional<int> rowAfter;  // the cursor's row afterwards, at column 1
  int colourAfter;
  int background;
};

const DrawingCase kDrawings[] = {
    {"standard bean in the typed colour", [](Game& g) { drawBean(g); },
     [](ExpectedScreen& e) { paintBean(e, {.colour = 4}); }, 14, 4, 0},
    {"bean at column 30", [](Game& g) { drawBean(g, {.column = 30}); },
     [](ExpectedScreen& e) { paintBean(e, {.column = 30, .colour = 4}); }, 14, 4, 0},
    {"bean with the open face", [](Game& g) { drawBean(g, {.face = BeanFace::open}); },
     [](ExpectedScreen& e) { paintBean(e, {.colour = 4, .openFace = true}); }, 14, 4, 0},
    {"bean in the caller's colour", [](Game& g) { drawBean(g, {.colour = 12}); },
     [](ExpectedScreen& e) { paintBean(e, {.colour = 12}); }, 14, 12, 0},
    {"bean rows 2 to 5 at column 40", [](Game& g) { drawBean(g, {.column = 40, .firstRow = 2}); },
     [](ExpectedScreen& e) { paintBean(e, {.column = 40, .colour = 4, .firstRow = 2}); }, 14, 4, 0},
    {"bean row 1 alone", [](Game& g) { drawBean(g, {.lastRow = 1}); },
     [](ExpectedScreen& e) { paintBean(e, {.colour = 4, .lastRow = 1}); }, 10, 4, 0},
    {"bean rows asked beyond its five", [](Game& g) { drawBean(g, {.firstRow = 0, .lastRow = 9}); },
     [](ExpectedScreen& e) { paintBean(e, {.colour = 4}); }, 14, 4, 0},
    {"bean with no rows asked", [](Game& g) { drawBean(g, {.firstRow = 4, .lastRow = 3}); }, [](ExpectedScreen&) {},
     std::nullopt, 4, 0},
    {"standard spleen", [](Game& g) { drawSpleen(g); }, [](ExpectedScreen& e) { paintSpleen(e, {}); }, 14, 13, 0},
    {"spleen at column 40", [](Game& g) { drawSpleen(g, {.column = 40}); },
     [](ExpectedScreen& e) { paintSpleen(e, {.column = 40}); }, 14, 13, 0},
    {"spleen rows 3 to 5 in red on blue",
     [](Game& g) { drawSpleen(g, {.colour = 4, .background = 1, .firstRow = 3, .lastRow = 5}); },
     [](ExpectedScreen& e) { paintSpleen(e, {.colour = 4, .firstRow = 3, .lastRow = 5}); }, 12, 4, 1},
};

TEST(Sprites, EachFormDrawsExactlyItsRowsAndLeavesItsColourAndCursor) {
  for (const DrawingCase& c : kDrawings) {
    SCOPED_TRACE(c.label);
    HeadlessGame g;
    g.game.state.beanColour = "red";
    g.console.setScreenMode(9);
    c.draw(g.game);
    ExpectedScreen expected;
    c.paint(expected);
    testkit::expectRows(g.screen(), expected);
    EXPECT_EQ(g.screen().foreground(), c.colourAfter);
    EXPECT_EQ(g.screen().background(), c.background);
    if (c.rowAfter) {
      EXPECT_EQ(g.screen().cursorRow(), *c.rowAfter);
      EXPECT_EQ(g.screen().cursorColumn(), 1);
    }
  }
}

// Blanks inside a sprite row overwrite what lies below; cells beside the
// rows keep the earlier picture.
TEST(Sprites, DrawnOverAPictureChangeOnlyTheCellsUnderTheirRows) {
  HeadlessGame g;
  g.game.state.beanColour = "yellow";
  g.console.setScreenMode(9);
  ExpectedScreen expected;
  g.console.setColour(1);
  for (int row = 1; row <= 24; ++row) {
    g.console.moveCursor(row, 1);
    g.console.printText(std::string(80, '#'));
    expected.put(row, 1, std::string(80, '#'), 1);
  }
  drawSpleen(g.game);
  drawBean(g.game, {.face = BeanFace::open});
  paintSpleen(expected, {});
  paintBean(expected, {.colour = 14, .openFace = true});
  testkit::expectRows(g.screen(), expected);
}

}  // namespace
}  // namespace gourd
