// The two hidden shows: the gallery's order and its silence on the keyboard,
// the marathon's ten key waits, and what both leave behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "game/flow/game_flow.h"
#include "power_runs.h"

namespace gourd::testkit {
namespace {

// The hit points start above zero so that the zeros checked in expectShowEnded have to come from
// the show itself.
void startWithValues(HeadlessGame& g, std::string_view name, std::string_view colour) {
  g.game.state.beanName = name;
  g.game.state.beanColour = colour;
  g.game.state.beanHitPoints = 17;
  g.game.state.harryHitPoints = 12;
}

// Both shows must leave the same state: one turn to skip, no hit points on either side, and black
// on black as the current colours.
void expectShowEnded(const HeadlessGame& g) {
  EXPECT_EQ(g.game.state.skipTurns, 1);
  EXPECT_EQ(g.game.state.beanHitPoints, 0);
  EXPECT_EQ(g.game.state.harryHitPoints, 0);
  EXPECT_EQ(g.screen().foreground(), 0);
  EXPECT_EQ(g.screen().background(), 0);
}

TEST(SuperpowerGallery, PlaysThePowersInTheOrderOfTheirNamesWithoutAKey) {
  // No keys are supplied, so a key wait would end the run early and `returned` would be false.
  HeadlessGame g;
  startWithValues(g, "VOLTZ", "red");
  const Outcome outcome = g.run(superpowerGallery);
  ASSERT_TRUE(outcome.returned) << "the gallery waited for a key";
  EXPECT_EQ(g.platform.keyWaits(), 0);
  // This is alphabetical order, with leading blanks ignored, and not the order of powerIndex,
  // where SUGARLIPS comes first.
  const std::vector<std::string> order = {
      "ATTRACTIVENESS! ", " FLATULENCE! ", "FROG TONGUE! ", "LAVA BREATH! ", "SPACE-AGE  GLASSES! ",
      "SUGARLIPS! ",      "THIRD EYE! ",   "VAMPIRISM! ",   "WATERNOSE! ",   " WEIRD  BIRTHMARK! ",
  };
  EXPECT_EQ(spamShown(g.recorder), order);
  expectShowEnded(g);
}

// The bean wears the colour given with the code: red, colour 4.
TEST(SuperpowerGallery, DrawsTheBeanInTheColourOfTheCode) {
  HeadlessGame g;
  startWithValues(g, "VOLTZ", "red");
  ASSERT_TRUE(g.run(superpowerGallery).returned);
  // The first clear of flatulence shows the last picture of attractiveness.
  const std::vector<ScreenShot>& shots = g.recorder.screens;
  const auto flatulenceSpam = std::find_if(shots.begin(), shots.end(), [](const ScreenShot& s) {
    return HeadlessGame::text(s.screen, 1).starts_with(" FLATULENCE! ");
  });
  // std::prev below needs a shot before the one found.
  ASSERT_NE(flatulenceSpam, shots.begin());
  // Offset 9 is column 10, so this reads the seven cells in columns 10 to 16 of the bean's row 9.
  EXPECT_EQ(HeadlessGame::colours(std::prev(flatulenceSpam)->screen, 9).substr(9, 7), "4444444");
}

// Nine keys run out before the end, ten are just enough, and eleven leave one over, which shows
// that the marathon does not take an extra key.
struct MarathonCase {
  int keys;
  bool returns;
  friend void PrintTo(const MarathonCase& c, std::ostream* os) { *os << c.keys << " keys"; }
};

class RiddleMarathon : public ::testing::TestWithParam<MarathonCase> {};

TEST_P(RiddleMarathon, WaitsForExactlyTenKeys) {
  HeadlessGame g(std::string(static_cast<std::size_t>(GetParam().keys), 'k'));
  startWithValues(g, "Bean", "red");
  const Outcome outcome = g.run(riddleMarathon);
  EXPECT_EQ(outcome.returned, GetParam().returns);
  EXPECT_EQ(outcome.outOfKeys, !GetParam().returns);
  // With nine keys the run breaks off inside the show, so its end state is checked only after a
  // return. That also keeps `keys - 10` from going negative before the cast.
  if (GetParam().returns) {
    EXPECT_EQ(g.platform.keyWaits(), 10);
    EXPECT_EQ(g.platform.keysLeft(), static_cast<std::size_t>(GetParam().keys - 10));
    expectShowEnded(g);
  }
}

INSTANTIATE_TEST_SUITE_P(HiddenModes, RiddleMarathon,
                         ::testing::Values(MarathonCase{9, false}, MarathonCase{10, true}, MarathonCase{11, true}));

}  // namespace
}  // namespace gourd::testkit
