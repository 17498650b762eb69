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
  const char* name;
  Size output;
  PixelShape shape;
  Rect picture;
  Size intermediate;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class Placing : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(Placing, PutsThePictureCentredAtItsShapeFromTheNextWholeMultiple) {
  const PlaceCase& c = GetParam();
  const Placement placement = place(c.output, c.shape);
  EXPECT_EQ(placement.picture, c.picture);
  EXPECT_EQ(placement.intermediate, c.intermediate);
  if (c.shape == PixelShape::fourByThree) {
    EXPECT_NEAR(static_cast<double>(placement.picture.width) / placement.picture.height, 4.0 / 3.0, 0.01);
  }
}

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
  EXPECT_TRUE(place({1280, 960}, PixelShape::fourByThree).needsLinear());
  EXPECT_FALSE(place({1280, 700}, PixelShape::square).needsLinear());
}

struct StartCase {
  Size desktop;
  PixelShape shape;
  Size window;
};

TEST(StartSize, IsTheLargestWholeMultipleThatFitsAndAtLeastTwice) {
  const StartCase kCases[] = {
      {{1920, 1050}, PixelShape::fourByThree, {1280, 960}},
      {{3840, 2100}, PixelShape::fourByThree, {2560, 1920}},
      {{1024, 600}, PixelShape::fourByThree, {1280, 960}},  // never below 2x
      {{1920, 1050}, PixelShape::square, {1920, 1050}},
      {{1920, 1040}, PixelShape::square, {1280, 700}},
      {{0, 0}, PixelShape::square, {1280, 700}},  // the desktop's size unknown
  };
  for (const StartCase& c : kCases)
    EXPECT_EQ(startSize(c.desktop, c.shape), c.window) << c.desktop.width << " x " << c.desktop.height;
}

}  // namespace
}  // namespace gourd::window
