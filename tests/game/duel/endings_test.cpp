// The win and lose screens: 101 flashes of one line, each in the colour
// that goes with its tone.
#include <gtest/gtest.h>

#include "duel_fixture.h"
#include "game/flow/game_flow.h"
#include "record/transcript.h"

namespace gourd::testkit {
namespace {

struct Ending {
  const char* name;
  void (*show)(Game&);
  std::string_view text;
  int hzPerStep;
};

constexpr std::array<Ending, 2> kEndings = {{
    {"win", showWinScreen, "        Y  O  U         W  I  N        M  U  T  H  A       F  U  C  K  A !", 1000},
    {"lose", showLoseScreen, "        Y  O  U       L  O  S  E       M  U  T  H  A       F  U  C  K  A !", 50},
}};

// Row 12 as each tone starts: the line of that step, in colour d + 5 for a
// tone of d steps.
struct Flash {
  double hz;
  double ticks;
  std::string text;
  std::string colours;
};

TEST(Endings, FlashTheirLine101TimesInTheColourOfEachTone) {
  for (const Ending& e : kEndings) {
    SCOPED_TRACE(e.name);
    HeadlessGame g;
    g.console.moveCursor(5, 5);
    g.console.printText("left over");
    std::vector<Flash> flashes;
    g.onTone = [&](const Game& game, const ToneCall& tone) {
      const Screen& s = game.console.screen();
      flashes.push_back({tone.hz, tone.ticks, textAt(s, 12, 1, 80), HeadlessGame::colours(s, 12)});
    };
    EXPECT_TRUE(g.run(e.show).returned);
    ASSERT_EQ(flashes.size(), 101u);
    int lastColour = -1;
    for (const Flash& f : flashes) {
      const int d = static_cast<int>(f.hz) / e.hzPerStep;
      ASSERT_EQ(d * e.hzPerStep, f.hz);
      ASSERT_GE(d, 0);
      ASSERT_LE(d, 10);
      EXPECT_EQ(f.ticks, 1.0);
      EXPECT_EQ(f.text, std::string(e.text) + "      ");
      lastColour = d + 5;
      EXPECT_EQ(f.colours.substr(0, 74), std::string(74, colourDigit(lastColour)));
    }
    const Screen& s = g.screen();
    for (int row = 1; row <= Screen::kRows; ++row) {
      if (row == 12) continue;
      EXPECT_EQ(s.rowText(row), std::string(80, ' ')) << row;
    }
    EXPECT_EQ(s.foreground(), lastColour);
    EXPECT_EQ(g.platform.keyWaits(), 0);
  }
}

}  // namespace
}  // namespace gourd::testkit
