// Libraries loaded while the program runs: a function taken from one is
// the library's own, and what is missing (the library, or a function of
// it) is said in the system's words, never thrown.
#include <gtest/gtest.h>

#include <cmath>

#include "core/loaded_library.h"

namespace gourd {
namespace {

TEST(LoadedLibrary, GivesTheLibrarysOwnFunction) {
  LoadedLibrary maths("libm.so.6");
  ASSERT_TRUE(maths.loaded()) << maths.error();
  double (*cosine)(double) = nullptr;
  ASSERT_TRUE(maths.take(cosine, "cos")) << maths.error();
  EXPECT_EQ(cosine(0.5), std::cos(0.5));
}

TEST(LoadedLibrary, SaysWhichLibraryIsMissingAndGivesNoFunction) {
  LoadedLibrary missing("libgourd-nonexistent.so.1");
  EXPECT_FALSE(missing.loaded());
  EXPECT_NE(missing.error().find("libgourd-nonexistent.so.1"), std::string::npos) << missing.error();
  void (*function)() = reinterpret_cast<void (*)()>(1);
  EXPECT_FALSE(missing.take(function, "anything"));
  EXPECT_EQ(function, nullptr);
}

TEST(LoadedLibrary, SaysWhichFunctionIsMissing) {
  LoadedLibrary maths("libm.so.6");
  ASSERT_TRUE(maths.loaded()) << maths.error();
  void (*function)() = nullptr;
  EXPECT_FALSE(maths.take(function, "gourd_no_such_function"));
  EXPECT_NE(maths.error().find("gourd_no_such_function"), std::string::npos) << maths.error();
}

}  // namespace
}  // namespace gourd
