// Frames saved with F12: named by the time, never over a file that is there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "frontends/window/frame_file.h"
#include "support/png_reader.h"

namespace gourd::window {
namespace {

TEST(FrameFile, IsNamedByTheLocalTime) {
  std::tm local{};
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 2;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 7;
  EXPECT_EQ(frameFileName(local), "gourd-feud-20261202-090507.png");
}

TEST(FrameFile, TakesTheNextFreeNameAndHoldsTheExactPicture) {
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("gourd-frames-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  picture::Image image;
  image.rgba[5] = 0x7F;
  const std::time_t now = 1'800'000'000;
  const std::optional<std::string> first = saveFrame(image, folder, now);
  const std::optional<std::string> second = saveFrame(image, folder, now);
  ASSERT_TRUE(first && second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(second->substr(second->size() - 6), "-2.png");
  const std::optional<picture::Image> read = testkit::readPngFile(*second);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->rgba == image.rgba);
  EXPECT_FALSE(saveFrame(image, (folder / "missing").string(), now)) << "no folder, no file";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace gourd::window
