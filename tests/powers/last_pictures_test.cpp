// What each superpower leaves on the screen when it returns.
#include <gtest/gtest.h>

#include <string>

#include "expected_screen.h"
#include "powers/powers.h"

namespace gourd::testing {
namespace {

constexpr int kRed = 12;
constexpr int kMagenta = 13;
constexpr int kYellow = 14;
constexpr int kWhite = 15;

ExpectedScreen attractivenessPicture() {
  ExpectedScreen e;
  e.bean(10, kCyanColour, true).spleen(59, kMagenta);
  e.put(11, 19, "-'--,-", 2).put(11, 25, "{@", kRed).put(8, 11, "*****", kMagenta);
  e.put(14, 57, "♣♠♣♠♣♠♣♠♣♠♣♠♣", 7);
  e.put(10, 60, "██", kRed).put(10, 65, "██", kRed);
  return e;
}

// The dark grey arrows left behind, the last fart, spleen row 1 in black
// and the blown rows over the spleen.
ExpectedScreen flatulencePicture() {
  ExpectedScreen e;
  e.bean(30, kCyanColour, true).spleen(59, kMagenta);
  e.repeat(12, 37, ">", 13, 8).put(12, 50, "> > > ", 8).put(12, 56, "F A R T", 7);
  e.put(7, 60, "▀█▀ ▀█▀", 0);
  e.put(8, 57, "█▄▄▄▄▄ ▄▄▄▄▄█", kMagenta).put(10, 59, "██▄███▄██", kMagenta).put(12, 63, "*▓█", kMagenta);
  return e;
}

// The spleen has been swallowed.
ExpectedScreen frogTonguePicture() {
  ExpectedScreen e;
  e.bean(10, kCyanColour, true).put(10, 23, "<< burp >>", kWhite);
  return e;
}

// Lava on rows 11 to 13 under the mouth and the stream along row 13; the
// flames over the spleen are random and masked.
ExpectedScreen lavaBreathPicture() {
  ExpectedScreen e;
  e.bean(10, kCyanColour).spleen(59, kMagenta);
  for (int row = 11; row <= 13; ++row) e.put(row, 12, "* *", kRed).put(row, 13, "▓", kYellow);
  e.repeat(13, 14, "░", 63, kRed).put(13, 77, "*▓", kRed);
  return e;
}
bool lavaFlames(int row, int column) { return row >= 7 && row <= 12 && column >= 58 && column <= 68; }

ExpectedScreen spaceAgeGlassesPicture() {
  ExpectedScreen e;
  e.bean(10, kCyanColour).put(9, 10, "▄=0█0=▄", kCyanColour).put(8, 12, "i▄i", kRed).spleen(59, kMagenta);
  for (int row = 1; row <= 14; ++row) e.put(row, 55, "Z z Z z Z z Z z Z", kRed);
  return e;
}

ExpectedScreen sugarlipsPicture() {
  ExpectedScreen e;
  e.bean(10, kCyanColour).spleen(59, kMagenta);
  e.put(10, 12, "▀▀▀", kRed).put(11, 12, "███", kRed);
  e.repeat(10, 17, "♥", 43, kRed);
  e.put(9, 62, "▄", kRed).put(9, 64, "▄", kRed);
  return e;
}

// The glow's last copy is black and hides the spleen and the beam's end.
ExpectedScreen thirdEyePicture() {
  ExpectedScreen e;
  e.bean(10, kCyanColour).put(8, 12, "(0)", 9);
  e.put(7, 59, "▄██████▄", 0).put(8, 58, "██████████", 0).put(9, 57, "████████████", 0);
  e.put(10, 56, "██████████████", 0).put(11, 50, "       ████████████  ", 0);
  e.put(12, 58, "██████████", 0).put(13, 59, "▀███████▀", 0);
  return e;
}

// The first cell of every row of every earlier copy stays as a blinking trail.
ExpectedScreen vampirismPicture() {
  ExpectedScreen e;
  e.spleen(59, kMagenta);
  constexpr int kTrail = 23;
  e.repeat(9, 10, "▄", 43, kTrail).repeat(10, 10, "█", 43, kTrail).repeat(11, 8, "▄", 43, kTrail);
  e.repeat(12, 10, "▀", 43, kTrail).repeat(13, 10, "▄", 43, kTrail);
  e.bean(53, kWhite).put(11, 55, "█", 4).put(11, 57, "█", 4);
  return e;
}

ExpectedScreen waternosePicture() {
  ExpectedScreen e;
  e.bean(10, kCyanColour).spleen(59, 9);
  for (int row = 10; row <= 14; ++row) e.put(row, 13, "▀", 9);
  e.repeat(14, 13, "▀", 58, 9);
  return e;
}

ExpectedScreen weirdBirthmarkPicture() {
  ExpectedScreen e;
  e.bean(10, kCyanColour).put(12, 15, "█", kWhite).spleen(59, 8);
  return e;
}

struct PictureCase {
  const char* name;
  void (*procedure)(Game&);
  ExpectedScreen (*picture)();
  bool (*masked)(int, int) = nullptr;
  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

const PictureCase kPictures[] = {
    {"attractiveness", attractiveness, attractivenessPicture},
    {"flatulence", flatulence, flatulencePicture},
    {"frogTongue", frogTongue, frogTonguePicture},
    {"lavaBreath", lavaBreath, lavaBreathPicture, lavaFlames},
    {"spaceAgeGlasses", spaceAgeGlasses, spaceAgeGlassesPicture},
    {"sugarlips", sugarlips, sugarlipsPicture},
    {"thirdEye", thirdEye, thirdEyePicture},
    {"vampirism", vampirism, vampirismPicture},
    {"waternose", waternose, waternosePicture},
    {"weirdBirthmark", weirdBirthmark, weirdBirthmarkPicture},
};

class LastPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(LastPicture, StaysOnTheScreenAsDrawn) {
  HeadlessGame g;
  g.game.state.beanColour = kCyan;
  ASSERT_TRUE(g.run(GetParam().procedure).returned);
  expectScreen(g.screen(), GetParam().picture(), GetParam().masked);
  EXPECT_EQ(g.screen().background(), 0);
}

INSTANTIATE_TEST_SUITE_P(Superpowers, LastPicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gourd::testing
