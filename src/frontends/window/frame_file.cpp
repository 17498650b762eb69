// Frame files: exclusive creation, so that no file is overwritten.
#include "frontends/window/frame_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "picture/png.h"

namespace gourd::window {

namespace {

constexpr int kMostTries = 100;
constexpr mode_t kFileMode = 0644;

bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

std::string frameFileName(const std::tm& local) {
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  return std::string("gourd-feud-") + stamp.data() + ".png";
}

std::optional<std::string> saveFrame(const picture::Image& image, const std::string& folder, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = frameFileName(local);
  const std::string stem = folder + "/" + name.substr(0, name.size() - 4);
  const std::string png = picture::encodePng(image);
  for (int attempt = 1; attempt <= kMostTries; ++attempt) {
    const std::string path = stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".png";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFileMode);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return std::nullopt;
    const bool written = writeAll(fd, png);
    if (close(fd) != 0 || !written) {
      unlink(path.c_str());
      return std::nullopt;
    }
    return path;
  }
  return std::nullopt;
}

}  // namespace gourd::window
