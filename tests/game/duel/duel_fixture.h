// Helpers for the duel's tests: start times that force a roll or a throw,
// telling the choice pictures apart on a screen, a game whose sound and
// tunes can be watched as they happen, and the expected outcome tables.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/headless_game.h"

namespace gourd::testkit {

// The first start time from noon on, in steps of a hundredth of a second,
// for which `fits` holds.
double findStartTime(const std::function<bool(double)>& fits);

// A start time at which the first rollDie of a fresh game gives `roll`.
double startTimeForRoll(int roll);

enum class Pictured { none, paper, rock, scissors };
// Which picture fills rows 3 to 20, told by its top row.
Pictured picturedOn(const Screen& screen);

// The picture Harry throws in a throw from start time t (the bean's answer
// does not change it), and the first start time at which he throws `choice`.
Pictured harryPictureAt(double t);
double startTimeForHarry(Pictured choice);

// The screens recorded at one kind of moment ("waitKey", "clearScreen", ...).
std::vector<Screen> screensAt(const Recorder& recorder, std::string_view at);

struct ExpectedOutcome {
  int roll;
  std::string_view message;  // UTF-8
  int column;
  int beanChange;
  int harryChange;
};

inline constexpr std::array<ExpectedOutcome, 10> kBeanOutcomes = {{
    {0, "CRITICAL MISS! You hit yourself for 2 damage. Clumsy Bastard!", 10, -2, 0},
    {1, "MISS!  You devastate a passing nun!", 22, 0, 0},
    {2, "MISS!  You nearly kill a rabid duck!", 22, 0, 0},
    {3, "HIT! You crack that spleen for 3 damage. Right On!", 15, 0, -3},
    {4, "HIT! You smash Harry for 3 damage. Damn, you bad!", 16, 0, -3},
    {5, "S-U-P-E-R-P-O-W-A-!-!-!", 28, 0, 0},
    {6, "HIT! You slap Harry like a bitch for 1 damage.", 17, 0, -1},
    {7, "HIT! You whap Harry in the face for 2 damage.  IN THE FACE!", 10, 0, -2},
    {8, "HIT! You get medieval on Harry's ass for 2 damage.", 15, 0, -2},
    {9, "S-U-P-E-R-P-O-W-A-!-!-!", 28, 0, 0},
}};

// Roll 9 costs its 3 only after the evil power; its row holds that final change.
inline constexpr std::array<ExpectedOutcome, 10> kHarryOutcomes = {{
    {0, "CRITICAL MISS! Harry smacks himself for 2 damage. Dumbass!", 11, 0, -2},
    {1, "MISS! Harry kills a small woodland creature instead.", 14, 0, 0},
    {2, "MISS! Harry kills a small woodland creature instead.", 14, 0, 0},
    {3, "HIT! Harry cracks your nads for 1 damage. NOT YOUR NADS!", 12, -1, 0},
    {4, "HIT! Harry cracks your nads for 1 damage. NOT YOUR NADS!", 12, -1, 0},
    {5, "HIT! Harry slams your ass for 2 damage.  Yee-HAW!", 16, -2, 0},
    {6, "HIT! Harry slams your ass for 2 damage.  Yee-HAW!", 16, -2, 0},
    {7, "HIT! Harry eats you raw for 4 damage. SWEEEEET!", 16, -4, 0},
    {8, "HIT! Harry eats you raw for 4 damage. SWEEEEET!", 16, -4, 0},
    {9, "E-V-I-L---S-U-P-E-R-P-O-W-A-!-!-!", 24, -3, 0},
}};

inline constexpr std::string_view kPorn = "You & Harry peruse his extensive porn collection.";
inline constexpr std::string_view kBathroom = "Bathroom break!";
inline constexpr std::string_view kFreshen = "You & Harry take a minute to 'freshen up'.";

inline constexpr std::array<ExpectedOutcome, 10> kTieOutcomes = {{
    {0, kPorn, 16, 0, 0},
    {1, kPorn, 16, 0, 0},
    {2, kPorn, 16, 0, 0},
    {3, kBathroom, 32, 0, 0},
    {4, kBathroom, 32, 0, 0},
    {5, kBathroom, 32, 0, 0},
    {6, kFreshen, 19, 0, 0},
    {7, kFreshen, 19, 0, 0},
    {8, kFreshen, 19, 0, 0},
    {9, kFreshen, 19, 0, 0},
}};

// Whether row 18 shows one of the table's messages at its column.
bool showsOneOf(const Screen& screen, const std::array<ExpectedOutcome, 10>& table);

// Text of `row` from `column` on, `length` cells, as UTF-8.
std::string textAt(const Screen& screen, int row, int column, int length);
// Number of UTF-8 characters (code points) of a text.
int cellsOf(std::string_view utf8);

}  // namespace gourd::testkit
