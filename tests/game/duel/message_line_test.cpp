// The centred message line and the two blips.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "duel_fixture.h"
#include "game/duel/duel.h"

namespace gourd::testkit {
namespace {

// Checks where a message is centred on row 18 and which tones the blips can make. The centring
// cases pair a text length with its expected starting column, while the blip test sets the random
// generator to chosen states and gathers the tones of one range in one recorder.
struct Centring {
  int length;
  int column;
};

// Odd lengths put the half on the even column.
constexpr std::array<Centring, 7> kCentrings = {{
    {61, 10},
    {49, 16},
    {35, 22},
    {23, 28},
    {36, 22},
    {50, 15},
    {78, 1},
}};

// The column is half of 80 minus the length: 61 gives 9.5 and so 10, while 35 gives 22.5 and so
// 22.
TEST(SayCentred, StartsAtTheHalfToEvenColumnOfRow18InTheColourInForce) {
  for (const Centring& c : kCentrings) {
    SCOPED_TRACE(c.length);
    HeadlessGame g;
    g.console.setColour(13);
    const std::string text(static_cast<std::size_t>(c.length), 'x');
    sayCentred(g.game, text);
    const std::string row = g.screen().rowText(18);
    // The position found counts from 0, columns from 1.
    EXPECT_EQ(row.find('x'), static_cast<std::size_t>(c.column - 1));
    EXPECT_EQ(std::count(row.begin(), row.end(), 'x'), c.length);
    EXPECT_EQ(g.screen().at(18, c.column).colour, 13);
    EXPECT_EQ(g.screen().foreground(), 13);
    EXPECT_EQ(g.screen().cursorRow(), 19);
    EXPECT_EQ(g.screen().cursorColumn(), 1);
  }
}

struct BlipRange {
  const char* name;
  void (*blip)(Game&);
  int lowest;
  int highest;
};

constexpr std::array<BlipRange, 2> kBlips = {{
    {"low", blipLow, 100, 200},
    {"high", blipHigh, 1000, 2000},
}};

// Generator states spread over the whole 24-bit range.
constexpr std::uint32_t kStateStep = 1u << 12;

TEST(Blips, ReachBothEndsOfTheirRangeAndNeverLeaveItEachOneTick) {
  for (const BlipRange& range : kBlips) {
    SCOPED_TRACE(range.name);
    HeadlessGame g;
    // Steps of 4096 through 2^24 states make 4096 blips.
    for (std::uint32_t state = 0; state < (1u << 24); state += kStateStep) {
      g.console.random().setState(state);
      range.blip(g.game);
    }
    // Both starting values lie outside the ranges, so the first tone replaces them.
    double lowest = 1e9;
    double highest = 0;
    for (const ToneCall& tone : g.recorder.tones) {
      EXPECT_EQ(tone.ticks, 1.0);
      EXPECT_EQ(tone.hz, static_cast<int>(tone.hz));
      lowest = std::min(lowest, tone.hz);
      highest = std::max(highest, tone.hz);
    }
    EXPECT_EQ(lowest, range.lowest);
    EXPECT_EQ(highest, range.highest);
  }
}

}  // namespace
}  // namespace gourd::testkit
