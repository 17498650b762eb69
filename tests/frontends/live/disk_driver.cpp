// The disk driver's file for the tests.
#include "disk_driver.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace gourd::live {

void DiskAudio::SetUp() {
  file_ = ::testing::TempDir() + "gourd-disk-audio-" + std::to_string(getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
}

void DiskAudio::TearDown() { std::remove(file_.c_str()); }

}  // namespace gourd::live
