// Character creation: its screen inside the title box, and every hidden
// name code with the order in which the codes are tested.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/program_end.h"
#include "core/text_rules.h"
#include "game/flow/game_flow.h"
#include "game/flow/name_codes.h"
#include "game/flow/opening_screens.h"
#include "support/expected_screen.h"
#include "support/headless_game.h"

namespace gourd {
namespace {

using testkit::creationRolls;
using testkit::ExpectedScreen;
using testkit::HeadlessGame;
using testkit::kPowerLines;
using testkit::numberForm;

// The colour is echoed as typed, while the face takes the colour number: "blue" gives 1 and
// "Purple" gives 7.
struct LineUpCase {
  std::string colour;
  int faceColour;
};

TEST(CreateBean, AsksAndShowsEverythingInsideTheTitleBoxThenWaitsForAKey) {
  for (const LineUpCase& c : {LineUpCase{"blue", 1}, LineUpCase{"Purple", 7}}) {
    SCOPED_TRACE(c.colour);
    // The keys are the name, Enter, the colour, Enter and one blank for the closing key wait. The
    // title takes none of them.
    HeadlessGame g("Blob\n" + c.colour + "\n ");
    g.console.setScreenMode(9);
    ASSERT_TRUE(g.run(showTitle).returned);
    // The rolls depend on the clock, and the title's fanfare moves it on, so they are worked out
    // after showTitle and before createBean. creationRolls takes the generator by value, so
    // drawing here does not advance the console's own.
    const auto rolls = creationRolls(g.console.random(), g.console.timeOfDay());
    ASSERT_TRUE(g.run(createBean).returned);
    EXPECT_EQ(g.platform.keysLeft(), 0u) << "the last key goes to the final key wait";

    ExpectedScreen e = testkit::titleScreen();
    e.put(10, 5, "What is your bean's name? Blob", 15);
    e.put(11, 5, "What colour is your bean? " + c.colour, 15);
    // The face and the § carry their own colours, so row 13 is put in pieces. The 25 cells of
    // Harry's label start at column 36, which places the § at column 61.
    e.put(13, 16, "☻", c.faceColour);
    e.put(13, 17, " <- Blob", 15);
    e.put(13, 36, "Dudor iri Ruda Vevaze -> ", 15);
    e.put(13, 61, "§", 13);
    e.put(15, 20, "Randomly Generated Hitpoints/Superpowers", 14);
    // A roll runs from 0 to 9, since a 10 is drawn again. The bean thus gets 10 to 19 and Harry 12
    // to 21; a first roll of 5 reads "Blob has 15 hit points."
    e.put(17, 5, "Blob has" + numberForm(rolls[0] + 10) + "hit points.", 15);
    e.put(18, 5, "Harry has" + numberForm(rolls[1] + 12) + "hit points.", 15);
    e.put(20, 5, "Blob" + std::string(kPowerLines[static_cast<std::size_t>(rolls[2])]), 15);
    testkit::expectRows(g.screen(), e);
    ASSERT_FALSE(g.recorder.screens.empty());
    EXPECT_EQ(g.recorder.screens.back().at, "waitKey");
    EXPECT_EQ(HeadlessGame::text(g.recorder.screens.back().screen, 20), e.text(20)) << "the key wait comes last";
  }
}

// How a creation ends.
enum class Ending { quits, handsOverToAShow, waitsForAKey };

// A hit point value: one of the rolls plus a number, or a fixed number.
struct HitPoints {
  // When true, `value` is added to the roll; when false, `value` is the whole result. With a roll
  // of 4, rolled(10) gives 14 and fixed(100) gives 100.
  bool rolled;
  int value;
};
constexpr HitPoints rolled(int plus) { return {true, plus}; }
constexpr HitPoints fixed(int value) { return {false, value}; }

// The defaults describe a creation without a code, so a row in kCodes spells out only what its
// code changes. Rows that quit or hand over to a show stop at `ending`, because the fields after
// it are read only when the creation waits for a key.
struct CodeCase {
  const char* label;
  std::string name;  // as typed
  std::string colour;
  Ending ending;
  std::string stored = {};  // the name as kept
  // The hit points printed on the screen are kept apart from those left in the game state, because
  // the KVAS codes make them differ: "kvas" with "Kvas" shows the roll plus 10 but stores 100.
  HitPoints beanShown = rolled(10);
  HitPoints beanDuel = rolled(10);
  // This affects only the stored value; the screen still shows Harry's roll plus 12.
  bool harryHundred = false;
  bool sugarlips = false;
};

// Only the letters A to Z change, so digits and other bytes pass through as they are.
std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// Both strings have to stay above kCodes, whose rows copy them: objects at namespace scope in one
// source file are initialised in the order of their definitions.
const std::string kLetter(kRiddleCodeLetter);
const std::string kDigit(kRiddleCodeDigit);
using E = Ending;

// Several rows exist to settle which rule wins. The colour is upper-cased before it is compared
// but the name is not, so RED with red gets the roll plus 3 while red with red stays ordinary. A
// name of fewer than three characters gets 1 hit point, even for AL with al. A long name is cut to
// 8 characters first, so ABCDEFGHIJKL matches abcdefgh.
const CodeCase kCodes[] = {
    {"no code", "Blob", "blue", E::waitsForAKey, "Blob"},
    {"colour upper-cased equals the name", "RED", "red", E::waitsForAKey, "RED", rolled(3), rolled(3)},
    {"the stored name keeps its lower case", "red", "red", E::waitsForAKey, "red"},
    {"an empty name", "", "blue", E::waitsForAKey, "", fixed(1), fixed(1)},
    {"a name of one character", "B", "blue", E::waitsForAKey, "B", fixed(1), fixed(1)},
    {"a name of two characters", "Al", "al", E::waitsForAKey, "Al", fixed(1), fixed(1)},
    {"AL with al: the short name wins over the colour", "AL", "al", E::waitsForAKey, "AL", fixed(1), fixed(1)},
    {"the riddle letter with another colour", kLetter, "red", E::waitsForAKey, kLetter, fixed(1), fixed(1)},
    {"MOSSKIN with GREEN", "MOSSKIN", "GREEN", E::waitsForAKey, "MOSSKIN", fixed(100), fixed(100)},
    {"mossKin with green", "mossKin", "green", E::waitsForAKey, "mossKin", fixed(100), fixed(100)},
    {"MOSSKIN with another colour", "MOSSKIN", "red", E::waitsForAKey, "MOSSKIN"},
    {"KVAS with KVAS", "KVAS", "KVAS", E::waitsForAKey, "KVAS", rolled(3), fixed(100), true},
    {"kvas with Kvas", "kvas", "Kvas", E::waitsForAKey, "kvas", rolled(10), fixed(100), true},
    {"KVAS with another colour", "KVAS", "blue", E::waitsForAKey, "KVAS"},
    {"a name beginning with odra", "odraBean", "blue", E::waitsForAKey, "odraBean", rolled(10), rolled(10), false,
     true},
    {"ODRA itself", "ODRA", "blue", E::waitsForAKey, "ODRA", rolled(10), rolled(10), false, true},
    {"ODRA further in is no prefix", "xODRA", "blue", E::waitsForAKey, "xODRA"},
    {"12 characters, tested as their first 8", "ABCDEFGHIJKL", "abcdefgh", E::waitsForAKey, "ABCDEFGH", rolled(3),
     rolled(3)},
    {"12 characters beginning with Odra", "Odradek-Blob", "red", E::waitsForAKey, "Odradek-", rolled(10), rolled(10),
     false, true},
    {"QUIT", "QUIT", "", E::quits},
    {"quit", "quit", "", E::quits},
    {"Quit", "Quit", "", E::quits},
    {"EXIT", "EXIT", "", E::quits},
    {"exit", "exit", "", E::quits},
    {"QUITTER only begins with QUIT", "QUITTER", "blue", E::waitsForAKey, "QUITTER"},
    {"the riddle code", kLetter, kDigit, E::handsOverToAShow},
    {"the riddle code in lower case", lowerCase(kLetter), kDigit, E::handsOverToAShow},
    {"VOLTZ with RED", "VOLTZ", "RED", E::handsOverToAShow},
    {"voltz with red", "voltz", "red", E::handsOverToAShow},
    {"VOLTZ with another colour", "VOLTZ", "blue", E::waitsForAKey, "VOLTZ"},
};

// Spare keys for a show that waits for keys of its own.
constexpr std::string_view kSpareKeys = "abcdefghij";

int valueOf(const HitPoints& h, int roll) { return h.rolled ? roll + h.value : h.value; }

// The show draws screens of its own, so only the creation's own result
// lines are looked for, on every screen the game showed.
void expectNoResultLines(const Screen& screen, const std::string& name) {
  // Dropping four characters makes the comparison start at column 5, where the creation prints its
  // result lines.
  const auto at = [&](int row, const std::string& text) { return screen.rowText(row).substr(4).starts_with(text); };
  EXPECT_FALSE(at(17, name + " has")) << "the bean's hit points";
  EXPECT_FALSE(at(18, "Harry has")) << "Harry's hit points";
  EXPECT_FALSE(at(20, name + " has")) << "the superpower";
}

TEST(CreateBean, HiddenCodesChangeTheRollsAndTheWayOnInTheirOrder) {
  for (const CodeCase& c : kCodes) {
    SCOPED_TRACE(c.label);
    // The first spare key answers the closing key wait. A show gets ten more, so that it does not
    // run out of keys.
    HeadlessGame g(c.name + "\n" + c.colour + "\n" + std::string(kSpareKeys.substr(0, 1)) +
                   std::string(c.ending == E::handsOverToAShow ? kSpareKeys : ""));
    g.console.setScreenMode(9);
    const auto rolls = creationRolls(g.console.random(), g.console.timeOfDay());
    // ODRA forces power 0. If the roll were 0 as well, the ODRA rows would pass even without that
    // rule.
    ASSERT_NE(rolls[2], 0) << "the superpower roll must differ from the one forced by ODRA";
    const auto outcome = g.run(createBean);

    if (c.ending == E::quits) {
      ASSERT_TRUE(outcome.status);
      EXPECT_EQ(*outcome.status, kExitQuit);
      // The colour prompt belongs on row 11, so a blank row shows that the game ended straight
      // after the name.
      EXPECT_EQ(g.screen().rowText(11), std::string(80, ' ')) << "no colour prompt";
      continue;
    }
    ASSERT_TRUE(outcome.returned);
    if (c.ending == E::handsOverToAShow) {
      // A show clears the screen as it goes, so result lines printed before it would be missing
      // from the final screen; the recorded ones are searched too.
      for (const auto& shot : g.recorder.screens) expectNoResultLines(shot.screen, c.name);
      expectNoResultLines(g.screen(), c.name);
      continue;
    }
    EXPECT_EQ(g.platform.keysLeft(), 0u);
    const GameState& s = g.game.state;
    EXPECT_EQ(s.beanName, testkit::cp437(c.stored));
    const int shown = valueOf(c.beanShown, rolls[0]);
    const int harry = rolls[1] + 12;
    const int power = c.sugarlips ? 0 : rolls[2];
    // Only the text of four rows is compared, so this starts from an empty screen without the
    // title box, and the single colour 15 has no effect on the result.
    ExpectedScreen e;
    e.put(13, 16, "☻ <- " + c.stored, 15);
    e.put(13, 36, "Dudor iri Ruda Vevaze -> §", 15);
    e.put(17, 5, c.stored + " has" + numberForm(shown) + "hit points.", 15);
    e.put(18, 5, "Harry has" + numberForm(harry) + "hit points.", 15);
    e.put(20, 5, c.stored + std::string(kPowerLines[static_cast<std::size_t>(power)]), 15);
    for (const int row : {13, 17, 18, 20}) EXPECT_EQ(g.text(row), e.text(row)) << "row " << row;
    EXPECT_EQ(s.beanHitPoints, valueOf(c.beanDuel, rolls[0]));
    EXPECT_EQ(s.harryHitPoints, c.harryHundred ? 100 : harry);
    EXPECT_EQ(s.powerIndex, power);
  }
}

}  // namespace
}  // namespace gourd
