// A disk that fills up soon, for tests of what a full one does: a tmpfs of a
// few KiB mounted at a folder of the test's (which needs root; a test skips
// where it cannot be mounted), unmounted when done.
#pragma once

#include <string>

namespace gourd::testkit {

class SmallDisk {
 public:
  // Makes the folder `path` and mounts a disk of `kib` KiB on it.
  SmallDisk(std::string path, int kib);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

}  // namespace gourd::testkit
