// Where the picture goes in windows of every shape, and the window's first
// size on desktops of every size.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "frontends/window/scaling.h"

namespace gourd::window {

// Found by the test framework next to the types.
void PrintTo(const Rect& r, std::ostream* os) { *os << r.width << " x " << r.height << " at " << r.x << ", " << r.y; }
void PrintTo(const Size& s, std::ostream* os) { *os << s.width << " x " << s.height; }

namespace {

struct PlaceCase {
  // Becomes the tail of the test's name, so each must be unique and hold only letters, digits or
  // underscores.
  const char* name;
  Size output;
  PixelShape shape;
  Rect picture;
  // The size the source's pixels are repeated to before any linear pass. Each side is the smallest
  // whole multiple of 640 or 350 that is not below the picture's side: a 1440 x 1080 picture takes
  // 3 x 640 = 1920 and 4 x 350 = 1400.
  Size intermediate;
};

// Without this the framework would print a failing case as raw bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, PutsThePictureCentredAtItsShapeFromTheNextWholeMultiple) {
  const PlaceCase& c = GetParam();
  const Placement placement = place(c.output, c.shape);
  EXPECT_EQ(placement.picture, c.picture);
  EXPECT_EQ(placement.intermediate, c.intermediate);
  // Only this shape has a fixed ratio to check. Its cases all have a height above zero, which
  // keeps the division sound.
  if (c.shape == PixelShape::fourByThree) {
    EXPECT_NEAR(static_cast<double>(placement.picture.width) / placement.picture.height, 4.0 / 3.0, 0.01);
  }
}

// A square picture takes the smaller of the two whole multiples, so 1000 x 1000 stays at once
// because 1000 / 640 is below 2. Below once it shrinks instead: 320 x 175 leaves 145 rows, and the
// odd one goes below, with 72 above. With no output the picture is still 1 x 1, never empty.
INSTANTIATE_TEST_SUITE_P(
    Outputs, Placing,
    ::testing::Values(
        // 2x across, and 960 rows from 1050 (3x) down.
        PlaceCase{"FourByThreeAtTwice", {1280, 960}, PixelShape::fourByThree, {0, 0, 1280, 960}, {1280, 1050}},
        PlaceCase{
            "FourByThreeOnAWideScreen", {1920, 1080}, PixelShape::fourByThree, {240, 0, 1440, 1080}, {1920, 1400}},
        PlaceCase{"FourByThreeInATallWindow", {800, 1200}, PixelShape::fourByThree, {0, 300, 800, 600}, {1280, 700}},
        PlaceCase{"FourByThreeAtOnce", {640, 480}, PixelShape::fourByThree, {0, 0, 640, 480}, {640, 700}},
        PlaceCase{"FourByThreeOnHighDensity", {2560, 1920}, PixelShape::fourByThree, {0, 0, 2560, 1920}, {2560, 2100}},
        // Whole multiples need no linear pass.
        PlaceCase{"SquareAtOnce", {640, 350}, PixelShape::square, {0, 0, 640, 350}, {640, 350}},
        PlaceCase{"SquareThriceOnAWideScreen", {1920, 1080}, PixelShape::square, {0, 15, 1920, 1050}, {1920, 1050}},
        PlaceCase{"SquareKeepsToWholeMultiples", {1000, 1000}, PixelShape::square, {180, 325, 640, 350}, {640, 350}},
        PlaceCase{"SquareShrunkBelowOnce", {320, 320}, PixelShape::square, {0, 72, 320, 175}, {640, 350}},
        PlaceCase{"NoOutputAtAll", {0, 0}, PixelShape::square, {0, 0, 1, 1}, {640, 350}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Placing, NeedsTheLinearPassOnlyOffWholeMultiples) {
  // One side is enough: 1280 is exactly twice 640, but 960 is no multiple of 350.
  EXPECT_TRUE(place({1280, 960}, PixelShape::fourByThree).needsLinear());
  EXPECT_FALSE(place({1280, 700}, PixelShape::square).needsLinear());
}

struct FirstPlaceCase {
  const char* name;
  // The origin counts too. A desktop starting at row 27 moves the window down by 27.
  Rect usable;
  Frame frame;
  PixelShape shape;
  // The picture's area without the frame around it.
  Rect window;
};

void PrintTo(const FirstPlaceCase& c, std::ostream* os) { *os << c.name; }

class FirstPlace : public ::testing::TestWithParam<FirstPlaceCase> {};

// The framed window is what gets centred. For FullHd, 1280 x 960 grows to 1282 x 985, which leaves
// 638 across and 65 down; half of each, rounded down, plus the frame's 1 and 20 gives 320, 52.
TEST_P(FirstPlace, IsTheLargestWholeMultipleThatFitsWithItsFrame) {
  const FirstPlaceCase& c = GetParam();
  EXPECT_EQ(firstPlace(c.usable, c.frame, c.shape), c.window);
}

// 20 rows above, 5 below and 1 column on either side.
constexpr Frame kTitleBar{20, 1, 5, 1};

INSTANTIATE_TEST_SUITE_P(
    Desktops, FirstPlace,
    ::testing::Values(
        FirstPlaceCase{"FullHd", {0, 0, 1920, 1050}, kTitleBar, PixelShape::fourByThree, {320, 52, 1280, 960}},
        FirstPlaceCase{"FourK", {0, 0, 3840, 2100}, kTitleBar, PixelShape::fourByThree, {640, 97, 2560, 1920}},
        FirstPlaceCase{"Laptop1366x768", {0, 0, 1366, 768}, kTitleBar, PixelShape::fourByThree, {363, 151, 640, 480}},
        FirstPlaceCase{"Laptop1440x900", {0, 27, 1440, 873}, kTitleBar, PixelShape::fourByThree, {400, 231, 640, 480}},
        // 2x fits the area, but not with the title bar above it.
        FirstPlaceCase{"TwiceFitsOnlyWithoutTheFrame",
                       {0, 0, 1300, 970},
                       kTitleBar,
                       PixelShape::fourByThree,
                       {330, 252, 640, 480}},
        FirstPlaceCase{"TwiceFitsWithoutAFrame", {0, 0, 1300, 970}, {}, PixelShape::fourByThree, {10, 5, 1280, 960}},
        FirstPlaceCase{"SquarePixels", {0, 0, 1920, 1050}, kTitleBar, PixelShape::square, {320, 182, 1280, 700}},
        FirstPlaceCase{"SquarePixelsThrice", {0, 0, 1945, 1080}, kTitleBar, PixelShape::square, {12, 22, 1920, 1050}},
        // Too small even for 1x: the title bar stays in reach.
        FirstPlaceCase{"SmallerThanOnce", {0, 24, 640, 480}, kTitleBar, PixelShape::fourByThree, {1, 44, 640, 480}},
        FirstPlaceCase{"DesktopOfUnknownSize", {0, 0, 0, 0}, {}, PixelShape::square, {0, 0, 640, 350}}),
    [](const ::testing::TestParamInfo<FirstPlaceCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd::window
