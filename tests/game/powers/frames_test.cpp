// Frames that a power clears away again, seen in the screenshots taken
// before every clearScreen.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/powers/powers.h"
#include "game/sprites/expected_sprites.h"
#include "power_runs.h"
#include "support/expected_screen.h"

namespace gourd::testkit {
namespace {

// The column and colour of the beam cell on row 8 of every frame that shows one.
std::map<int, int> beamColours(const Recorder& recorder) {
  std::map<int, int> beam;
  for (const ScreenShot& shot : recorder.screens) {
    if (shot.at != "clearScreen") continue;
    for (int column = 15; column <= 80; ++column)
      if (shot.screen.at(8, column).code == '*') beam[column] = shot.screen.at(8, column).colour;
  }
  return beam;
}

TEST(ThirdEyeFrames, BeamColourFollowsItsColumn) {
  HeadlessGame g;
  ASSERT_TRUE(g.run(superpowerNamed("THIRD EYE")).returned);
  const std::map<int, int> beam = beamColours(g.recorder);
  // From column 61 on, spleen row 2 covers the beam.
  ASSERT_EQ(beam.size(), 46u);
  EXPECT_EQ(beam.begin()->first, 15);
  EXPECT_EQ(beam.rbegin()->first, 60);
  const std::map<int, int> expected = {{15, 1}, {16, 1}, {17, 2},  {19, 2},  {20, 3},
                                       {37, 8}, {38, 9}, {58, 15}, {59, 16}, {60, 16}};
  for (const auto& [column, colour] : expected) EXPECT_EQ(beam.at(column), colour) << "column " << column;
}

// The spleen's column in a frame: where spleen row 7 starts on row 13.
int spleenColumn(const Screen& screen) {
  const std::string row = HeadlessGame::text(screen, 13);
  const std::size_t at = row.find(utf8Of(spleenRows().back().text));
  if (at == std::string::npos) return 0;
  int column = 1;
  for (std::size_t i = 0; i < at; ++i)
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
  return column;
}

TEST(FrogTongueFrames, ReelTheSpleenInBesideTheWideOpenMouth) {
  HeadlessGame g;
  g.game.state.beanColour = kCyanAnswer;
  ASSERT_TRUE(g.run(superpowerNamed("FROG TONGUE")).returned);
  std::vector<int> columns;
  for (const ScreenShot& shot : g.recorder.screens)
    if (shot.at == "clearScreen") columns.push_back(spleenColumn(shot.screen));
  // Two clears of the frame, the whole tongue, five reeling frames and the last.
  const std::vector<int> expected = {0, 0, 59, 59, 49, 39, 29, 19, 9};
  EXPECT_EQ(columns, expected);
  // The frame with the spleen at 49, just before the next clear: the tongue's
  // next cell is already drawn at column 39.
  ExpectedScreen frame;
  paintBean(frame, {.colour = kCyanColour});
  frame.put(10, 10, "█▀▀▀▀▀█", kCyanColour);
  frame.put(11, 8, "▄▀█     █▀▄", kCyanColour);
  frame.put(12, 10, "▀█▄▄▄█▀", kCyanColour);
  paintSpleen(frame, {.column = 49});
  frame.put(10, 39, "▄", 2);
  expectRows(g.recorder.screens[4].screen, frame);
}

}  // namespace
}  // namespace gourd::testkit
