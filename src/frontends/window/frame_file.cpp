// Frame files: exclusive creation, so that no file is overwritten.
#include "frontends/window/frame_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "core/error_text.h"
#include "core/printable.h"
#include "picture/png.h"

namespace gourd::window {

namespace {

constexpr int kMostTries = 100;
constexpr mode_t kFileMode = 0644;

// False with errno set when not every byte could be written.
bool writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    // A signal that interrupts the call before any byte went out is no failure: the same bytes are
    // tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    // A write of nothing sets no errno, so one is set here for the caller's message.
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// The first attempt has the bare name; attempt 2 gives stem-2.png.
std::string numbered(const std::string& stem, int attempt) {
  return stem + (attempt == 1 ? "" : "-" + std::to_string(attempt)) + ".png";
}

SavedFrame failed(std::string sentence) { return {std::nullopt, std::move(sentence)}; }

}  // namespace

std::string frameFileName(const std::tm& local) {
  std::array<char, 32> stamp{};
  std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
  return std::string("gourd-feud-") + stamp.data() + ".png";
}

SavedFrame saveFrame(const picture::Image& image, const std::string& folder, std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  const std::string name = frameFileName(local);
  // Takes off the four characters of ".png", so that a number can go before the extension.
  const std::string stem = folder + "/" + name.substr(0, name.size() - 4);
  const std::string png = picture::encodePng(image);
  for (int attempt = 1; attempt <= kMostTries; ++attempt) {
    const std::string path = numbered(stem, attempt);
    // O_EXCL makes the test for an existing file and the creation one step, so a file that appears
    // in between is not overwritten.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kFileMode);
    // Only a taken name is worth another try; other errors, such as a missing folder, end the
    // search at once.
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return failed("the picture could not be saved in " + inQuotes(folder) + " (" + errorText(errno) + ").");
    const bool written = writeAll(fd, png);
    // Kept before close(), which may set errno itself.
    const int writeError = errno;
    // Some file systems report a failed write only at close, so its result counts too.
    const bool closed = close(fd) == 0;
    if (!written || !closed) {
      // Worked out before unlink(), which could change errno; when the writing went well, the
      // error is close()'s.
      const std::string why = errorText(written ? errno : writeError);
      unlink(path.c_str());
      return failed("the picture could not be written to " + inQuotes(path) + " (" + why + ").");
    }
    return {path, {}};
  }
  return failed("the picture could not be saved in " + inQuotes(folder) + ": the names " + inQuotes(numbered(stem, 1)) +
                " to " + inQuotes(numbered(stem, kMostTries)) + " are all taken.");
}

}  // namespace gourd::window
