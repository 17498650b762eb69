// What each superpower leaves on the screen when it returns.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/palette.h"
#include "game/powers/powers.h"
#include "game/sprites/expected_sprites.h"
#include "power_runs.h"
#include "support/expected_screen.h"

namespace gourd::testkit {
namespace {

constexpr BeanPainting kBean{.colour = kCyanColour};
constexpr BeanPainting kOpenFacedBean{.colour = kCyanColour, .openFace = true};
constexpr SpleenPainting kSpleen{};

ExpectedScreen attractivenessPicture(const Screen&) {
  ExpectedScreen e;
  paintBean(e, kOpenFacedBean);
  paintSpleen(e, kSpleen);
  e.put(11, 19, "-'--,-", 2);
  e.put(11, 25, "{{@", kLightRed);
  e.put(8, 11, "*****", kLightMagenta);
  e.put(14, 57, "♣♠♣♠♣♠♣♠♣♠♣♠♣", 7);
  e.put(10, 60, "██", kLightRed);
  e.put(10, 65, "██", kLightRed);
  return e;
}

// The dark grey arrows left behind, the last fart, spleen row 1 in black
// and the blown rows over the spleen.
ExpectedScreen flatulencePicture(const Screen&) {
  ExpectedScreen e;
  paintBean(e, {.column = 30, .colour = kCyanColour, .openFace = true});
  paintSpleen(e, kSpleen);
  e.put(12, 37, repeat(">", 13), 8);
  e.put(12, 50, "> > > ", 8);
  e.put(12, 56, "F A R T", 7);
  paintSpleen(e, {.colour = 0, .lastRow = 1});
  e.put(8, 57, "█▄▄▄▄▄ ▄▄▄▄▄█", kLightMagenta);
  e.put(10, 59, "██▄███▄██", kLightMagenta);
  e.put(12, 63, "*▓█", kLightMagenta);
  return e;
}

// The spleen has been swallowed.
ExpectedScreen frogTonguePicture(const Screen&) {
  ExpectedScreen e;
  paintBean(e, kOpenFacedBean);
  e.put(10, 23, "<< burp >>", kBrightWhite);
  return e;
}

// Lava on rows 11 to 13 under the mouth and the stream along row 13. The
// flames fall at random columns 58 to 68 of rows 7 to 12: there the screen
// may show a flame (light red, or a yellow "░" on rows 9 to 11) or what was
// there before, and the test takes over the cells that pass that check.
ExpectedScreen lavaBreathPicture(const Screen& shown) {
  ExpectedScreen e;
  paintBean(e, kBean);
  paintSpleen(e, kSpleen);
  for (int row = 11; row <= 13; ++row) {
    e.put(row, 12, "* *", kLightRed);
    e.put(row, 13, "▓", kYellow);
  }
  e.put(13, 14, repeat("░", 63), kLightRed);
  e.put(13, 77, "*▓", kLightRed);
  for (int row = 7; row <= 12; ++row) {
    for (int column = 58; column <= 68; ++column) {
      const Cell& cell = shown.at(row, column);
      const std::string glyph = cp437ToUtf8(std::string(1, static_cast<char>(cell.code)));
      const bool redFlame = cell.colour == kLightRed && (glyph == "*" || glyph == "░" || glyph == "▓");
      const bool yellowFlame = cell.colour == kYellow && glyph == "░" && row >= 9 && row <= 11;
      if (redFlame || yellowFlame) e.put(row, column, glyph, cell.colour);
    }
  }
  return e;
}

ExpectedScreen spaceAgeGlassesPicture(const Screen&) {
  ExpectedScreen e;
  paintBean(e, kBean);
  e.put(9, 10, "▄=0█0=▄", kCyanColour);
  e.put(8, 12, "i▄i", kLightRed);
  paintSpleen(e, kSpleen);
  for (int row = 1; row <= 14; ++row) e.put(row, 55, "Z z Z z Z z Z z Z", kLightRed);
  return e;
}

ExpectedScreen sugarlipsPicture(const Screen&) {
  ExpectedScreen e;
  paintBean(e, kBean);
  paintSpleen(e, kSpleen);
  e.put(10, 12, "▀▀▀", kLightRed);
  e.put(11, 12, "███", kLightRed);
  e.put(10, 17, repeat("♥", 43), kLightRed);
  e.put(9, 62, "▄", kLightRed);
  e.put(9, 64, "▄", kLightRed);
  return e;
}

// The glow's last copy is black and hides the spleen and the beam's end.
ExpectedScreen thirdEyePicture(const Screen&) {
  ExpectedScreen e;
  paintBean(e, kBean);
  e.put(8, 12, "(0)", 9);
  e.put(7, 59, "▄██████▄", 0);
  e.put(8, 58, "██████████", 0);
  e.put(9, 57, "████████████", 0);
  e.put(10, 56, "██████████████", 0);
  e.put(11, 50, "       ████████████  ", 0);
  e.put(12, 58, "██████████", 0);
  e.put(13, 59, "▀███████▀", 0);
  return e;
}

// The first cell of every row of every earlier copy stays as a blinking trail.
ExpectedScreen vampirismPicture(const Screen&) {
  ExpectedScreen e;
  paintSpleen(e, kSpleen);
  constexpr int kTrail = 23;
  e.put(9, 10, repeat("▄", 43), kTrail);
  e.put(10, 10, repeat("█", 43), kTrail);
  e.put(11, 8, repeat("▄", 43), kTrail);
  e.put(12, 10, repeat("▀", 43), kTrail);
  e.put(13, 10, repeat("▄", 43), kTrail);
  paintBean(e, {.column = 53, .colour = kBrightWhite});
  e.put(11, 55, "█", 4);
  e.put(11, 57, "█", 4);
  return e;
}

ExpectedScreen waternosePicture(const Screen&) {
  ExpectedScreen e;
  paintBean(e, kBean);
  paintSpleen(e, {.colour = 9});
  for (int row = 10; row <= 14; ++row) e.put(row, 13, "▀", 9);
  e.put(14, 13, repeat("▀", 58), 9);
  return e;
}

ExpectedScreen weirdBirthmarkPicture(const Screen&) {
  ExpectedScreen e;
  paintBean(e, kBean);
  e.put(12, 15, "█", kBrightWhite);
  paintSpleen(e, {.colour = 8});
  return e;
}

struct PictureCase {
  const char* name;
  std::function<void(Game&)> procedure;
  ExpectedScreen (*picture)(const Screen& shown);
  friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
};

const PictureCase kPictures[] = {
    {"attractiveness", superpowerNamed("ATTRACTIVENESS"), attractivenessPicture},
    {"flatulence", superpowerNamed("FLATULENCE"), flatulencePicture},
    {"frogTongue", superpowerNamed("FROG TONGUE"), frogTonguePicture},
    {"lavaBreath", superpowerNamed("LAVA BREATH"), lavaBreathPicture},
    {"spaceAgeGlasses", superpowerNamed("SPACE-AGE GLASSES"), spaceAgeGlassesPicture},
    {"sugarlips", superpowerNamed("SUGARLIPS"), sugarlipsPicture},
    {"thirdEye", superpowerNamed("THIRD EYE"), thirdEyePicture},
    {"vampirism", superpowerNamed("VAMPIRISM"), vampirismPicture},
    {"waternose", superpowerNamed("WATERNOSE"), waternosePicture},
    {"weirdBirthmark", superpowerNamed("WEIRD BIRTHMARK"), weirdBirthmarkPicture},
};

class LastPicture : public ::testing::TestWithParam<PictureCase> {};

TEST_P(LastPicture, StaysOnTheScreenAsDrawn) {
  HeadlessGame g;
  g.game.state.beanColour = kCyanAnswer;
  ASSERT_TRUE(g.run(GetParam().procedure).returned);
  expectRows(g.screen(), GetParam().picture(g.screen()));
  EXPECT_EQ(g.screen().background(), 0);
}

INSTANTIATE_TEST_SUITE_P(Superpowers, LastPicture, ::testing::ValuesIn(kPictures),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gourd::testkit
