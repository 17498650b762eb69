// Taking a new file name for every game.
#include "app/recording_directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gourd::app {

namespace {
// Past this many names taken in a row, the directory is full of games.
constexpr int kTries = 100000;
}  // namespace

std::unique_ptr<RecordingDirectory> RecordingDirectory::open(const std::string& path, std::string& error) {
  std::error_code code;
  if (!std::filesystem::is_directory(path, code)) {
    error = "--record-dir needs a directory, and '" + path + "' is none";
    return nullptr;
  }
  if (access(path.c_str(), W_OK | X_OK) != 0) {
    error = "cannot write recordings into '" + path + "': " + std::strerror(errno);
    return nullptr;
  }
  return std::make_unique<RecordingDirectory>(path);
}

bool RecordingDirectory::next(std::ofstream& out) {
  for (int tries = 0; tries < kTries; ++tries) {
    const std::string file = path_ + "/game-" + std::to_string(++counter_) + ".rec";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    ::close(fd);
    out.open(file, std::ios::binary | std::ios::trunc);
    return static_cast<bool>(out);
  }
  return false;
}

}  // namespace gourd::app
