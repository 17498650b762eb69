// The print, line-end, scroll and zone rules of the screen.
#include <gtest/gtest.h>

#include "console/cp437.h"
#include "console/screen.h"

namespace gourd {
namespace {

TEST(Screen, EightyCharactersAndALineEndMoveDownOneRow) {
  Screen s;
  s.reset();
  s.print(std::string(80, 'x'));
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_TRUE(s.lineEndPending());
  s.lineEnd();
  EXPECT_EQ(s.cursorRow(), 2);
  EXPECT_EQ(s.cursorColumn(), 1);
}

}  // namespace
}  // namespace gourd
