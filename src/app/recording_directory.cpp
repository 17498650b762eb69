// Taking a new file name for every game.
#include "app/recording_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "core/error_text.h"
#include "core/printable.h"

namespace gourd::app {

namespace {

// Past this many names taken in a row, the directory is full of games.
constexpr int kTries = 100000;
constexpr mode_t kDirectoryMode = 0755;

std::string cannotWriteInto(const std::string& path, int error) {
  return "cannot write recordings into " + inQuotes(path) + ": " + errorText(error) + ".";
}

}  // namespace

std::unique_ptr<RecordingDirectory> RecordingDirectory::open(const std::string& path, std::string& error) {
  if (path.empty()) {
    error = "--record-dir needs the name of a directory.";
    return nullptr;
  }
  // Making it first and accepting EEXIST leaves no gap between a check and the making; a plain
  // file of that name also gives EEXIST, so the next test is still needed.
  if (mkdir(path.c_str(), kDirectoryMode) != 0 && errno != EEXIST) {
    error = "cannot make the directory " + inQuotes(path) + " for recordings: " + errorText(errno) + ".";
    return nullptr;
  }
  std::error_code code;
  // With the error code passed in, a failed lookup gives false instead of throwing.
  if (!std::filesystem::is_directory(path, code)) {
    error = "--record-dir needs a directory, and " + inQuotes(path) + " is none.";
    return nullptr;
  }
  // Creating a file in a directory takes both write and search permission on it.
  if (access(path.c_str(), W_OK | X_OK) != 0) {
    error = cannotWriteInto(path, errno);
    return nullptr;
  }
  return std::make_unique<RecordingDirectory>(path);
}

std::unique_ptr<RecordingFile> RecordingDirectory::next(std::string& error) {
  for (int tries = 0; tries < kTries; ++tries) {
    bool taken = false;
    // The atomic step gives each caller its own number, even across threads. With game-1.rec and
    // game-2.rec present, the first call ends at game-3.rec and the next starts at 4.
    auto file = RecordingFile::create(path_ + "/game-" + std::to_string(++counter_) + ".rec", error, &taken);
    // Only a taken name is worth another try; other failures go straight back to the caller.
    if (file || !taken) return file;
  }
  error =
      "cannot write recordings into " + inQuotes(path_) + ": " + std::to_string(kTries) + " names in a row are taken.";
  return nullptr;
}

}  // namespace gourd::app
