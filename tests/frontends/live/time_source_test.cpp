// The steady time source outlives the statics that exit destroys.
#include "frontends/live/time_source.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace gourd::live {
namespace {

void readTheClock() { steadyTime().now(); }

// The audio thread reads the clock while a library's exit (the display's,
// when it is lost) runs the exit handlers, the recording's stop line among
// them: the clock must still be there after the statics made since that
// handler are destroyed. A fresh process, so that its first use comes after
// the handler; a destroyed clock is what the sanitizer build tells.
TEST(SteadyTimeDeathTest, StillReadsInTheExitHandlersFromBeforeItsFirstUse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit(readTheClock);
        readTheClock();
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace gourd::live
