// The battle screen, whole rows of text and colour, for the hit points and
// names that stretch it most.
#include <gtest/gtest.h>

#include <string>

#include "core/cp437.h"
#include "game/flow/game_flow.h"
#include "game/flow/opening_screens.h"
#include "game/sprites/expected_sprites.h"
#include "support/expected_screen.h"
#include "support/headless_game.h"

namespace gourd {
namespace {

using testkit::ExpectedScreen;
using testkit::HeadlessGame;
using testkit::repeat;

// Each bar and side row is 1 + 78 + 1 = 80 cells, the full screen width, so text kept within
// columns 2 to 79 leaves the walls standing.
const std::string kTopBar = "█" + repeat("▀", 78) + "█";
const std::string kSideRow = "█" + std::string(78, ' ') + "█";
const std::string kBottomBar = "█" + repeat("▄", 78) + "█";
// These are 78 cells put at column 2, so the pattern ends at column 79, just inside the right
// wall.
constexpr std::string_view kGround = "▓░▓*▓█▓▓*▓**▓▓█*░▓░*▓█░▓*█░▓*█░▓*▓█▓▓*▓**▓▓█*░▓░*▓█░▓*█░▓*█░▓*▓█▓▓*▓**▓▓█*░▓░*";
constexpr int kMarks[] = {5, 8, 16, 18, 22, 30, 35, 48, 55, 60, 68};

// The expected numbers are typed out as text, not formatted here, so an error in the number form
// cannot cancel itself out. `colour` is the stored answer and `beanColour` the screen colour
// expected for it; "KVAS" and an empty answer both give 7.
struct Fighters {
  const char* label;
  std::string_view name;  // UTF-8
  std::string_view colour;
  int beanColour;
  int beanHitPoints;
  int harryHitPoints;
  std::string_view beanNumber;   // row 3 from column 3
  // The widest value, " 100 ", fills columns 75 to 79 and stops just short of the wall at column
  // 80.
  std::string_view harryNumber;  // row 3 from column 75
};

constexpr Fighters kCases[] = {
    {"an ordinary game", "Blob", "red", 4, 15, 17, " 15 ", " 17 "},
    {"both below zero", "Blob", "blue", 1, -12, -3, "-12 ", "-3 "},
    {"both at 100", "KVAS", "KVAS", 7, 100, 100, " 100 ", " 100 "},
    {"an empty name", "", "", 7, 1, 12, " 1 ", " 12 "},
    {"a name of 8", "Abcdefgh", "green", 2, 19, 21, " 19 ", " 21 "},
    {"after a hidden mode", "VOLTZ", "red", 4, 0, 0, " 0 ", " 0 "},
};

// Later puts overwrite earlier ones, so their order matters. Row 16 first gets a bar in colour 3,
// then the ground covers columns 2 to 79 and leaves only its two end cells; the stars of row 14
// have to follow the underscores.
ExpectedScreen battleScreen(const Fighters& f, const std::string& credits) {
  ExpectedScreen e;
  for (int row = 1; row <= 16; ++row) e.put(row, 1, row == 1 || row == 16 ? kTopBar : kSideRow, 3);
  e.put(17, 1, kTopBar, 11);
  e.put(18, 1, kSideRow, 11);
  e.put(19, 1, kBottomBar, 11);
  e.put(20, 1, kTopBar, 3);
  e.put(21, 1, kSideRow, 3);
  e.put(22, 1, kBottomBar, 3);
  e.put(21, 3, credits, 11);
  e.put(2, 3, f.name, 11);
  e.put(3, 3, f.beanNumber, 11);
  e.put(2, 58, "Dudor iri Ruda Vevaze", 11);
  e.put(3, 75, f.harryNumber, 11);
  e.put(14, 2, std::string(78, '_'), 2);
  e.put(15, 2, kGround, 2);
  e.put(16, 2, kGround, 2);
  for (const int column : kMarks) e.put(14, column, "*", 4);
  paintBean(e, {.colour = f.beanColour});
  paintSpleen(e, {});
  return e;
}

// The credits are the one text of the screen that is the game's own
// wording: one line of 76 characters from column 3 of row 21.
std::string creditsOf(const Screen& screen) { return cp437ToUtf8(screen.rowText(21).substr(2, 76)); }

TEST(DrawBattleScreen, DrawsEveryRowWithinTheFramesWhateverTheNamesAndHitPoints) {
  for (const Fighters& f : kCases) {
    SCOPED_TRACE(f.label);
    HeadlessGame g;
    g.console.setScreenMode(9);
    // Row 25 lies below all that battleScreen puts, so this text fails the comparison unless
    // drawing clears the old screen.
    g.console.moveCursor(25, 1);
    g.console.printText("left over");
    GameState& s = g.game.state;
    s.beanName = testkit::cp437(f.name);
    s.beanColour = std::string(f.colour);
    s.beanHitPoints = static_cast<std::int16_t>(f.beanHitPoints);
    s.harryHitPoints = static_cast<std::int16_t>(f.harryHitPoints);
    const GameState before = s;
    drawBattleScreen(g.game);
    // Reading the credits back from the screen lets the row comparison accept any wording; the two
    // checks below pin its first and last columns.
    const std::string credits = creditsOf(g.screen());
    EXPECT_EQ(credits.find_first_not_of(' '), 0u) << "the credits start at column 3";
    EXPECT_NE(credits.back(), ' ') << "the credits end at column 78";
    testkit::expectRows(g.screen(), battleScreen(f, credits));
    EXPECT_EQ(g.screen().foreground(), 13) << "the spleen's colour stays for the line that follows";
    EXPECT_EQ(g.screen().cursorRow(), 14);
    EXPECT_EQ(g.screen().cursorColumn(), 1);
    EXPECT_EQ(s.beanName, before.beanName);
    EXPECT_EQ(s.beanHitPoints, before.beanHitPoints);
    EXPECT_EQ(s.harryHitPoints, before.harryHitPoints);
  }
}

}  // namespace
}  // namespace gourd
