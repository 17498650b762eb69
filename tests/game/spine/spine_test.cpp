// The game's spine: the die and the main loop's way out.
#include <gtest/gtest.h>

#include <array>

#include "core/program_end.h"
#include "game/core/die.h"
#include "game/flow/game_flow.h"
#include "support/headless_game.h"

namespace gourd {
namespace {

using testkit::HeadlessGame;

TEST(RollDie, NeverTenNeverNegativeAndZeroHalfAsOftenAsTheOthers) {
  std::array<int, 10> counts{};
  constexpr int kRolls = 190000;
  HeadlessGame g;
  g.run([&](Game& game) {
    for (int i = 0; i < kRolls; ++i) {
      rollDie(game);
      // These must be ASSERTs: the roll indexes counts just below, and a failure leaves the lambda
      // before that happens.
      ASSERT_GE(game.state.roll, 0);
      ASSERT_LE(game.state.roll, 9);
      ++counts[static_cast<std::size_t>(game.state.roll)];
      game.console.playTone(0, 137.3);  // spread the rolls over the hours of the day
    }
  });
  // Nine full shares and one half share make 19 halves: 190000 * 2 / 19 = 20000 for each of 1 to
  // 9, and 10000 for 0. The tolerance is 1000 rolls for both.
  const double each = kRolls * 2.0 / 19.0;
  EXPECT_NEAR(counts[0], each / 2, each * 0.05);
  for (int k = 1; k <= 9; ++k) EXPECT_NEAR(counts[static_cast<std::size_t>(k)], each, each * 0.05) << k;
}

// Both games start at the same clock time with generator states that differ above the low byte
// 0x56. If those upper bytes survived the reseeding, the rolls could differ.
TEST(RollDie, ReseedsFromTheClockOnEveryCall) {
  HeadlessGame first("", 5000.0);
  HeadlessGame second("", 5000.0);
  int a = -1;
  int b = -1;
  first.run([&](Game& game) {
    game.console.random().setState(0x123456);
    rollDie(game);
    a = game.state.roll;
  });
  second.run([&](Game& game) {
    game.console.random().setState(0x654356);  // the same low byte
    rollDie(game);
    b = game.state.roll;
  });
  EXPECT_EQ(a, b) << "only the clock and the low byte decide the roll";
}

TEST(RunGame, QuitOrExitAtTheNamePromptEndsWithStatusZero) {
  for (const char* answer : {"quit\n", "Quit\n", "EXIT\n", "  exit  \n"}) {
    HeadlessGame g(answer);
    const auto outcome = g.run([](Game& game) { runGame(game); });
    // The status is optional, so it must be present before the next line dereferences it.
    ASSERT_TRUE(outcome.status) << answer;
    EXPECT_EQ(*outcome.status, kExitQuit) << answer;
  }
}

TEST(RunGame, ANameThatOnlyBeginsWithQuitDoesNotEndIt) {
  HeadlessGame g("QUITTER\n");
  const auto outcome = g.run([](Game& game) { runGame(game); });
  // Running out of keys shows that the game took the name and went on asking for input.
  EXPECT_TRUE(outcome.outOfKeys);
  EXPECT_FALSE(outcome.status);
}

}  // namespace
}  // namespace gourd
