// Frames saved with F12: named by the time, never over a file that is there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>

#include "frontends/window/frame_file.h"
#include "support/png_reader.h"

namespace gourd::window {
namespace {

TEST(FrameFile, IsNamedByTheLocalTime) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so month 11 is December; the name pads day,
  // hour, minute and second to two digits.
  local.tm_year = 2026 - 1900;
  local.tm_mon = 11;
  local.tm_mday = 2;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 7;
  EXPECT_EQ(frameFileName(local), "gourd-feud-20261202-090507.png");
}

TEST(FrameFile, TakesTheNextFreeNameAndHoldsTheExactPicture) {
  // The process id keeps test processes that run at once out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("gourd-frames-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  picture::Image image;
  image.rgba[5] = 0x7F;
  // One fixed time for both saves gives them the same base name, which forces the second to look
  // for another.
  const std::time_t now = 1'800'000'000;
  const SavedFrame first = saveFrame(image, folder, now);
  const SavedFrame second = saveFrame(image, folder, now);
  // Stops here on a failure, since the lines below dereference both paths.
  ASSERT_TRUE(first.path && second.path) << first.failure << second.failure;
  EXPECT_NE(*first.path, *second.path);
  // The first file has no number, so the second is number 2; "-2.png" is six characters long.
  EXPECT_EQ(second.path->substr(second.path->size() - 6), "-2.png");
  const std::optional<picture::Image> read = testkit::readPngFile(*second.path);
  ASSERT_TRUE(read);
  // Compared inside EXPECT_TRUE so that a failure does not print pixel bytes.
  EXPECT_TRUE(read->rgba == image.rgba);
  std::filesystem::remove_all(folder);
}

// Shared by the save and by everyNameTaken, so that the names taken are the very ones the save
// tries.
constexpr std::time_t kNow = 1'800'000'000;

// A folder that cannot take the frame, made in `scratch`.
struct RefusalCase {
  const char* name;
  // Prepares the case and returns the folder to save in, which may lie outside `scratch`.
  std::function<std::string(const std::filesystem::path& scratch)> folder;
  std::string says;  // in the sentence, after "the picture could not be saved in '<folder>'"
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusals : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhyAndLeaveNoFile) {
  const RefusalCase& c = GetParam();
  const std::filesystem::path scratch =
      std::filesystem::path(::testing::TempDir()) / ("gourd-frame-refusal-" + std::to_string(getpid()));
  std::filesystem::create_directories(scratch);
  // Must run before the files are counted, because a case may put files of its own in `scratch`.
  const std::string folder = c.folder(scratch);
  // The {} is a default directory iterator, which marks the end, so the distance is the number of
  // entries.
  const auto filesBefore = std::distance(std::filesystem::directory_iterator(scratch), {});
  const SavedFrame saved = saveFrame(picture::Image{}, folder, kNow);
  EXPECT_FALSE(saved.path);
  const std::string start = "the picture could not be saved in '" + folder + "'";
  EXPECT_EQ(saved.failure.substr(0, start.size()), start);
  // Searching starts behind the folder's name, so a path that happens to hold the reason cannot
  // pass for it.
  EXPECT_NE(saved.failure.find(c.says, start.size()), std::string::npos) << saved.failure;
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch), {}), filesBefore);
  std::filesystem::remove_all(scratch);
}

// Takes the plain name and the numbers 2 to 100, a hundred names in all, so the save runs out and
// its message ends with the last one.
std::string everyNameTaken(const std::filesystem::path& scratch) {
  std::tm local{};
  localtime_r(&kNow, &local);
  const std::string name = frameFileName(local);
  // Drops the four characters of ".png", so a number can go before the ending.
  const std::string stem = (scratch / name.substr(0, name.size() - 4)).string();
  // Gives stem.png for n = 1, then stem-2.png up to stem-100.png; the temporary stream closes its
  // file at the end of the statement.
  for (int n = 1; n <= 100; ++n) std::ofstream(stem + (n == 1 ? "" : "-" + std::to_string(n)) + ".png") << "mine";
  return scratch.string();
}

// The reasons in brackets are the system's own English texts for ENOENT, ENOTDIR and EACCES.
INSTANTIATE_TEST_SUITE_P(
    Folders, Refusals,
    ::testing::Values(RefusalCase{"Missing", [](const auto& scratch) { return (scratch / "missing").string(); },
                                  " (No such file or directory)."},
                      RefusalCase{"AFile",
                                  [](const auto& scratch) {
                                    std::ofstream(scratch / "file") << "not a folder";
                                    return (scratch / "file").string();
                                  },
                                  " (Not a directory)."},
                      // Nobody may make files there, root included.
                      RefusalCase{"NotWritable", [](const auto&) { return std::string("/sys"); },
                                  " (Permission denied)."},
                      RefusalCase{"EveryNameTaken", everyNameTaken, "-100.png' are all taken."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

}  // namespace
}  // namespace gourd::window
