// Mounting and unmounting the tests' small disk.
#include "support/small_disk.h"

#include <sys/mount.h>

#include <filesystem>
#include <system_error>

namespace gourd::testkit {

// Mounts a size-limited tmpfs on a folder and remembers whether that worked, so that the
// destructor detaches only what the constructor mounted.
SmallDisk::SmallDisk(std::string path, int kib) : path_(std::move(path)) {
  std::error_code ignored;
  std::filesystem::create_directories(path_, ignored);
  const std::string size = "size=" + std::to_string(kib) + "k";
  mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, size.c_str()) == 0;
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH lets go of the mount point even while files are open.
  if (mounted_) umount2(path_.c_str(), MNT_DETACH);
}

}  // namespace gourd::testkit
