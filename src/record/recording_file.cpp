// Making, writing and ending a recording's file with the system's calls.
#include "record/recording_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>

#include "core/error_text.h"
#include "core/printable.h"
#include "core/signals_held.h"
#include "core/std_gaps.h"

namespace gourd {

namespace {

constexpr mode_t kFileMode = 0644;
constexpr std::int64_t kNanosecondsPerMillisecond = 1000000;

struct Kind {
  mode_t type;
  std::string_view what;
};
constexpr std::array<Kind, 6> kKinds = {{
    {S_IFDIR, "a directory"},
    {S_IFIFO, "a FIFO"},
    {S_IFCHR, "a device"},
    {S_IFBLK, "a device"},
    {S_IFSOCK, "a socket"},
    {S_IFLNK, "a symbolic link"},
}};

// What stands at `path`, which a recording will not be written over.
std::string whatIsThere(const std::string& path) {
  struct stat there {};
  if (lstat(path.c_str(), &there) != 0 || S_ISREG(there.st_mode))
    return "that file is there already, and a recording never replaces one";
  for (const Kind& kind : kKinds)
    if ((there.st_mode & S_IFMT) == kind.type)
      return "it is " + std::string(kind.what) + ", and a recording is written only into a new file";
  return "something is there already, and a recording is written only into a new file";
}

std::int64_t monotonicNanoseconds() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return std::int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Every byte, however many calls it takes; false with errno set.
bool writeAll(int fd, const char* data, std::size_t size) noexcept {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = ENOSPC;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Digits of `value` (not negative) before `end`; gives where they begin.
char* digitsBefore(char* end, std::int64_t value, int atLeast) noexcept {
  for (int written = 0; value > 0 || written < atLeast; ++written) {
    *--end = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  return end;
}

}  // namespace

std::unique_ptr<RecordingFile> RecordingFile::create(const std::string& path, std::string& error, bool* taken) {
  // Exclusive: nothing that is there is opened, so no FIFO can block it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, kFileMode);
  if (taken) *taken = fd < 0 && errno == EEXIST;
  if (fd < 0) {
    const int why = errno;
    error = "cannot record into " + inQuotes(path) + ": " + (why == EEXIST ? whatIsThere(path) : errorText(why)) + ".";
    return nullptr;
  }
  auto file = std::make_unique<RecordingFile>(fd, path);
  struct stat made {};
  if (fstat(fd, &made) == 0) {
    file->path_ = path;
    file->device_ = made.st_dev;
    file->inode_ = made.st_ino;
  }
  return file;
}

RecordingFile::RecordingFile(int fd, std::string name) : fd_(fd), name_(std::move(name)) {
  lastWrittenAt_ = monotonicNanoseconds();
}

RecordingFile::~RecordingFile() { close(); }

void RecordingFile::fail(int error) {
  failure_ =
      "cannot write the recording " + inQuotes(name_) + " (" + errorText(error) + "): it stops at its last whole line.";
  // What part of a line reached the disk goes again, where the disk lets it.
  [[maybe_unused]] const int cut = ftruncate(fd_, static_cast<off_t>(whole_.load()));
  over_ = true;
}

void RecordingFile::noteTimes(std::string_view lines) {
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = std::min(lines.find('\n', at), lines.size());
    const std::string_view line = lines.substr(at, end - at);
    at = end + 1;
    const bool ends = line.starts_with("end ") || line.starts_with("stop ");
    if (!ends && !line.starts_with("key ")) continue;
    std::string_view time = line.substr(line.find(' ') + 1);
    time = time.substr(0, time.find(' '));
    if (const std::optional<double> seconds = parseDouble(time)) lastMilliseconds_ = std::llround(*seconds * 1000);
    if (ends) over_ = true;
  }
  lastWrittenAt_ = monotonicNanoseconds();
}

bool RecordingFile::write(std::string_view lines) {
  if (over_) return false;
  // A handler that writes the stop line then never finds a line half written.
  const SignalsHeld held;
  if (!writeAll(fd_, lines.data(), lines.size())) {
    fail(errno);
    return false;
  }
  whole_ += lines.size();
  noteTimes(lines);
  return true;
}

bool RecordingFile::close() {
  if (fd_ < 0) return failure_.empty();
  const SignalsHeld held;
  over_ = true;
  const int closed = ::close(fd_);
  const int why = errno;
  fd_ = -1;
  if (closed != 0 && why != EINTR && failure_.empty()) fail(why);
  return failure_.empty();
}

void RecordingFile::removeIfStillMine() const noexcept {
  struct stat there {};
  if (!path_.empty() && lstat(path_.c_str(), &there) == 0 && there.st_dev == device_ && there.st_ino == inode_)
    unlink(path_.c_str());
}

void RecordingFile::discardUnused() {
  if (whole_ > 0) return;
  close();
  removeIfStillMine();
}

void RecordingFile::stopNow(int status) noexcept {
  if (over_.exchange(true) || fd_ < 0) return;
  // Not even the first lines: there is no recording to end, only its empty file.
  if (whole_ == 0) {
    removeIfStillMine();
    return;
  }
  const std::int64_t since = (monotonicNanoseconds() - lastWrittenAt_) / kNanosecondsPerMillisecond;
  const std::int64_t milliseconds = lastMilliseconds_ + std::max<std::int64_t>(since, 0);
  std::array<char, 64> line{};
  char* const end = line.data() + line.size();
  char* at = end;
  *--at = '\n';
  at = digitsBefore(at, status, 1);
  *--at = ' ';
  at = digitsBefore(at, milliseconds % 1000, 3);
  *--at = '.';
  at = digitsBefore(at, milliseconds / 1000, 1);
  static constexpr std::string_view kStop = "stop ";
  at -= kStop.size();
  std::memcpy(at, kStop.data(), kStop.size());
  // Nothing more can be done about a failure here.
  [[maybe_unused]] const bool written = writeAll(fd_, at, static_cast<std::size_t>(end - at));
}

}  // namespace gourd
