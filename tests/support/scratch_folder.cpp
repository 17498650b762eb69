// A test's own folder.
#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace gourd::testkit {

// Gives a test a folder that is emptied when the object is built and deleted with it, and helpers
// that write and read whole files.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

ScratchFolder::ScratchFolder(const std::string& name)
    : path_(::testing::TempDir() + "gourd-" + name + "-" + std::to_string(getpid())) {
  // Clears what an earlier process with the same id and name may have left.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::write(const std::string& name, const std::string& text) const {
  std::ofstream(file(name), std::ios::binary) << text;
  return file(name);
}

}  // namespace gourd::testkit
