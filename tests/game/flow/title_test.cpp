// The title screen: its box and texts, and the caption only after the fanfare.
#include <gtest/gtest.h>

#include <string>

#include "game/flow/game_flow.h"
#include "game/flow/opening_screens.h"
#include "support/headless_game.h"

namespace gourd {
namespace {

using testkit::HeadlessGame;

constexpr std::string_view kFanfare =
    "Mf o1 l16 t200 c e- g b o2 c o1 b g e- o2 c e- g b o3 c o2 b g e- o3 c e- g b o4 c o3 b g e-  "
    "o2 c e- g b o1 c e- g b l32 o4 e- o3 e- o2 e- o1 e- o4 e- o3 e- o2 e- o1 e- o4 e- o3 e- o2 e- o1 e-";

TEST(ShowTitle, ReplacesAnyEarlierScreenWithTheBoxAndItsTwoTextsWithoutAKeyWait) {
  HeadlessGame g;  // no keys: a key wait would run out of them
  g.console.setScreenMode(9);
  g.console.moveCursor(24, 1);
  g.console.printText("left over from the game before");
  const auto outcome = g.run(showTitle);
  ASSERT_TRUE(outcome.returned);
  testkit::expectRows(g.screen(), testkit::titleScreen());
  EXPECT_EQ(g.screen().foreground(), 14);
  EXPECT_EQ(g.screen().cursorRow(), 8);
  EXPECT_EQ(g.screen().cursorColumn(), 1);
}

// Watches row 7 at the moment the fanfare is handed to the speaker.
struct CaptionWatch : ConsoleObserver {
  const Console* console = nullptr;
  int tunes = 0;
  std::string tune;
  std::string row7AtFanfare;
  void music(double, std::string_view text) override {
    ++tunes;
    tune = text;
    row7AtFanfare = HeadlessGame::text(console->screen(), 7);
  }
};

TEST(ShowTitle, PlaysTheFanfareInFullBeforeTheCaption) {
  CaptionWatch watch;
  headless::HeadlessPlatform platform({});
  Console console(platform);
  console.setObserver(&watch);
  watch.console = &console;
  Game game{console, {}};
  showTitle(game);
  EXPECT_EQ(watch.tunes, 1);
  EXPECT_EQ(watch.tune, kFanfare);
  EXPECT_EQ(watch.row7AtFanfare, testkit::kTitleSide) << "the caption came before the fanfare";
  EXPECT_EQ(platform.elapsed(), console.soundEnd()) << "the caption waits for the last note";
  EXPECT_EQ(HeadlessGame::text(console.screen(), 7), testkit::titleScreen().text(7));
}

}  // namespace
}  // namespace gourd
