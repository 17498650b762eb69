// The title screen: its box and texts, and the caption only after the fanfare.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/game_flow.h"
#include "game/flow/opening_screens.h"
#include "support/headless_game.h"
#include "support/tune_notes.h"

namespace gourd {
namespace {

using testkit::HeadlessGame;

// Arpeggios of C, E flat, G and B (the A of octave 2 is 440 Hz): in octaves
// 1, 2 and 3 up to the next C and back down, then up in octave 2 and in
// octave 1, in sixteenths at tempo 200 (0.075 s); then E flat falling from
// octave 4 to octave 1 three times, in thirty-seconds.
constexpr double kSixteenth = 0.075;
const std::vector<testkit::Note> kFanfare = testkit::joined({
    testkit::notesOf({131, 156, 196, 247, 262, 247, 196, 156}, kSixteenth),
    testkit::notesOf({262, 311, 392, 494, 523, 494, 392, 311}, kSixteenth),
    testkit::notesOf({523, 622, 784, 988, 1047, 988, 784, 622}, kSixteenth),
    testkit::notesOf({262, 311, 392, 494, 131, 156, 196, 247}, kSixteenth),
    testkit::notesOf({1245, 622, 311, 156, 1245, 622, 311, 156, 1245, 622, 311, 156}, kSixteenth / 2),
});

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
  std::string row7AtFanfare;
  void music(double, std::string_view) override {
    ++tunes;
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
  testkit::expectSounded(platform.timeline(), kFanfare);
  testkit::expectNormalMusicLeft(console.musicSettings());
  EXPECT_EQ(watch.row7AtFanfare, testkit::kTitleSide) << "the caption came before the fanfare";
  EXPECT_EQ(platform.elapsed(), console.soundEnd()) << "the caption waits for the last note";
  EXPECT_EQ(HeadlessGame::text(console.screen(), 7), testkit::titleScreen().text(7));
}

}  // namespace
}  // namespace gourd
