// The six choice pictures: heading, blips, picture rows, colours and where
// each leaves the cursor.
#include <gtest/gtest.h>

#include "duel_fixture.h"
#include "game/duel/duel.h"

namespace gourd::testkit {
namespace {

// Runs the functions that show a thrown choice on headless games and reads back the screen and the
// recorded tones. The case tables hold a function pointer beside the values expected of it, so one
// loop serves Harry's and the bean's pictures. A bean heading depends on the name and colour in
// the game state, which must therefore be set before the call. Most cases get a fresh game, so
// that tones and cells left by one cannot count for the next; the last test draws twice in one
// game on purpose.
struct ChoiceRow {
  int row;
  std::string_view text;
};

// The blip bounds are in hertz and inclusive. The heading has a colour of its own, apart from the
// picture's, and the sample's text is compared from column 15.
struct ChoiceCase {
  const char* name;
  void (*show)(Game&);
  std::string_view heading;
  int headingColour;
  int lowestBlip;
  int highestBlip;
  int pictureColour;
  ChoiceRow sample;
};

// The bean is Bob in green (2). The rocks differ in their shading: row 7 is
// one of the rows where they do.
constexpr std::array<ChoiceCase, 6> kChoices = {{
    {"Harry paper",
     showHarryPaper,
     "Harry chose...",
     7,
     100,
     200,
     7,
     {4, "       ▀███████████████████████▄                       "}},
    {"Harry rock", showHarryRock, "Harry chose...", 7, 100, 200, 8, {7, "        ▄██████████▓███▒████████▄▄      "}},
    {"Harry scissors", showHarryScissors, "Harry chose...", 7, 100, 200, 6, {12, "                      ███ "}},
    {"bean paper",
     showBeanPaper,
     "Bob chose...",
     2,
     1000,
     2000,
     15,
     {20, "                       ▀███████████████████████▄    "}},
    {"bean rock", showBeanRock, "Bob chose...", 2, 1000, 2000, 8, {7, "        ▄████▒█████░███░████████▄▄      "}},
    {"bean scissors",
     showBeanScissors,
     "Bob chose...",
     2,
     1000,
     2000,
     7,
     {5, "               ██▀  ▀██ ██▀  ▀██      "}},
}};

TEST(ChoicePictures, HeadingBlipsAndPictureOfEachChoice) {
  for (const ChoiceCase& c : kChoices) {
    SCOPED_TRACE(c.name);
    HeadlessGame g;
    g.game.state.beanName = "Bob";
    g.game.state.beanColour = "green";
    g.console.printText(std::string(400, '#'));  // the picture starts from a cleared screen
    c.show(g.game);
    const Screen& s = g.screen();

    const int headingCells = cellsOf(c.heading);
    // Four blanks, the heading from column 5 and one blank after it: for the 14 cells of "Harry
    // chose..." that compares columns 1 to 19.
    EXPECT_EQ(textAt(s, 1, 1, 4 + headingCells + 1), "    " + std::string(c.heading) + " ");
    // Blank cells are skipped because their colour cannot be seen and is not part of what this
    // test promises.
    for (int column = 5; column < 5 + headingCells; ++column)
      if (s.at(1, column).code != ' ') {
        EXPECT_EQ(s.at(1, column).colour, c.headingColour);
      }

    // The count is asserted first: with no tones at all, the loop below would pass without
    // checking anything.
    ASSERT_EQ(g.recorder.tones.size(), 5u);
    for (const ToneCall& tone : g.recorder.tones) {
      EXPECT_GE(tone.hz, c.lowestBlip);
      EXPECT_LE(tone.hz, c.highestBlip);
      EXPECT_EQ(tone.ticks, 1.0);
    }

    EXPECT_EQ(textAt(s, c.sample.row, 1, 14), std::string(14, ' '));
    // The length is counted in cells, not bytes, since a block character takes three bytes in
    // UTF-8 but one cell on the screen.
    EXPECT_EQ(textAt(s, c.sample.row, 15, cellsOf(c.sample.text)), c.sample.text);
    for (int row = 3; row <= 20; ++row)
      for (int column = 1; column <= Screen::kColumns; ++column)
        if (s.at(row, column).code != ' ') {
          EXPECT_EQ(s.at(row, column).colour, c.pictureColour) << row << "," << column;
        }
    // The 400 marks printed beforehand are five rows' worth, so a blank row 2 shows that they were
    // cleared. Row 21 shows that the picture ends at row 20.
    EXPECT_EQ(s.rowText(2), std::string(80, ' '));
    EXPECT_EQ(s.rowText(21), std::string(80, ' '));
    EXPECT_EQ(s.cursorRow(), 21);
    EXPECT_EQ(s.cursorColumn(), 1);
    EXPECT_EQ(s.foreground(), c.pictureColour);
  }
}

using RowLengths = std::array<int, 18>;

// Index 0 is row 3 and index 17 is row 20. A length leaves out the 14 blanks before the text:
// paper's 55 at index 1 means that row 4 is written up to column 69.
constexpr RowLengths kPaperLengths = {39, 55, 52, 50, 46, 45, 49, 49, 49, 49, 50, 47, 49, 48, 50, 49, 53, 52};
constexpr RowLengths kRockLengths = {41, 41, 41, 40, 40, 40, 39, 41, 41, 39, 40, 41, 41, 41, 40, 40, 39, 39};
constexpr RowLengths kScissorsLengths = {42, 41, 38, 32, 32, 31, 31, 29, 28, 26, 28, 27, 27, 28, 28, 29, 31, 28};

struct LengthCase {
  const char* name;
  void (*show)(Game&);
  // One hexadecimal digit, as the colour strings hold one per cell: 'f' here is the 15 of the
  // bean's paper above.
  char colour;
  const RowLengths& lengths;
};

constexpr std::array<LengthCase, 6> kLengthCases = {{
    {"Harry paper", showHarryPaper, '7', kPaperLengths},
    {"Harry rock", showHarryRock, '8', kRockLengths},
    {"Harry scissors", showHarryScissors, '6', kScissorsLengths},
    {"bean paper", showBeanPaper, 'f', kPaperLengths},
    {"bean rock", showBeanRock, '8', kRockLengths},
    {"bean scissors", showBeanScissors, '7', kScissorsLengths},
}};

// Blanks leave nothing visible, but every written cell takes the picture's
// colour: the 14 blanks of the zone and the row's text, trailing blanks too.
TEST(ChoicePictures, EveryRowWritesItsWholeLengthTrailingBlanksIncluded) {
  for (const LengthCase& c : kLengthCases) {
    SCOPED_TRACE(c.name);
    HeadlessGame g;
    c.show(g.game);
    for (int row = 3; row <= 20; ++row) {
      const int written = 14 + c.lengths[static_cast<std::size_t>(row - 3)];
      // Cells beyond the written part keep colour 0. Paper's row 3 has 14 + 39 = 53 coloured cells
      // and then 27 zeros.
      EXPECT_EQ(g.colours(row), std::string(static_cast<std::size_t>(written), c.colour) +
                                    std::string(static_cast<std::size_t>(80 - written), '0'))
          << "row " << row;
    }
  }
}

struct BeanHeading {
  std::string_view name;
  std::string_view colour;
  std::string_view shown;  // from column 5
  int headingColour;
};

constexpr std::array<BeanHeading, 3> kBeanHeadings = {{
    {"Abcdefgh", "purple", "Abcdefgh chose... ", 7},
    {"", "WHITE", " chose... ", 15},
    {"Zed", "Yellow", "Zed chose... ", 14},
}};

TEST(ChoicePictures, TheBeanHeadingIsItsNameInItsColourForEveryChoice) {
  for (void (*show)(Game&) : {showBeanPaper, showBeanRock, showBeanScissors}) {
    for (const BeanHeading& h : kBeanHeadings) {
      SCOPED_TRACE(h.shown);
      HeadlessGame g;
      g.game.state.beanName = std::string(h.name);
      g.game.state.beanColour = std::string(h.colour);
      show(g.game);
      EXPECT_EQ(textAt(g.screen(), 1, 5, cellsOf(h.shown)), h.shown);
      // Column 6 holds a visible character in all three cases. Column 5 would not do, because an
      // empty name leaves the blank before "chose..." there.
      EXPECT_EQ(g.screen().at(1, 6).colour, h.headingColour);
    }
  }
}

TEST(ChoicePictures, TheSamePictureTwiceIsDrawnIdentically) {
  HeadlessGame g;
  showHarryRock(g.game);
  // A copy is needed, since the second call draws over the game's own screen.
  const Screen first = g.screen();
  showHarryRock(g.game);
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      EXPECT_EQ(g.screen().at(row, column), first.at(row, column));
}

}  // namespace
}  // namespace gourd::testkit
