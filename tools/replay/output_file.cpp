// Temporary files beside their outputs, and the outputs' checks.
#include "tools/replay/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "core/printable.h"
#include "core/signals_held.h"

namespace gourd::replay {

namespace {

// What an ordinary new file asks for before the umask takes bits away: with a umask of 022 it
// becomes 0644.
constexpr mode_t kNewFileMode = 0666;

// Where a file is, for telling whether two names are one file: the file
// itself if it is there, else its name made whole.
struct Identity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::filesystem::path name;
  bool operator==(const Identity& other) const {
    // Device and inode together tell one file from another, so two hard links, or a symbolic link
    // and its target, count as the same.
    if (exists && other.exists) return device == other.device && inode == other.inode;
    // A file that exists never equals one that does not; two missing files are compared by their
    // completed names.
    return !exists && !other.exists && name == other.name;
  }
};

Identity identityOf(const std::string& path) {
  Identity id;
  struct stat there {};
  if (stat(path.c_str(), &there) == 0) {
    id.exists = true;
    id.device = there.st_dev;
    id.inode = there.st_ino;
    return id;
  }
  std::error_code ignored;
  // The output need not exist yet, so only the part of the path that does is resolved and the rest
  // is tidied as text: "a.wav" and "./a.wav" come out equal.
  id.name = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ignored), ignored);
  return id;
}

// The temporary files being written, for a signal handler to remove, so
// that an export ended by a signal (Ctrl+C) leaves nothing behind.
constexpr std::size_t kMostTemporaries = 64;
// A null slot is free. The names belong to the OutputFile objects, so each must be taken out
// before its string goes. They are atomic because the handler may run between any two steps.
std::array<std::atomic<const char*>, kMostTemporaries> gTemporaries{};
constexpr std::array kEndingSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// Removes the files, then restores the default action and raises the signal again, so that the
// program still ends by that signal and its parent can see so.
void onEndingSignal(int signal) {
  for (auto& temporary : gTemporaries)
    if (const char* name = temporary.exchange(nullptr)) unlink(name);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  raise(signal);
}

// Once: a signal ignored when the program started stays ignored.
void removeTemporariesOnSignals() {
  static const bool installed = [] {
    for (const int signal : kEndingSignals) {
      struct sigaction before {};
      // Under nohup, for example, SIGHUP arrives ignored, and a handler would make it end the
      // program after all.
      if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
      struct sigaction action {};
      action.sa_handler = onEndingSignal;
      // Holds back other signals while the handler runs, so that it is not interrupted by a second
      // one.
      sigfillset(&action.sa_mask);
      sigaction(signal, &action, nullptr);
    }
    return true;
  }();
  (void)installed;
}

void noteTemporary(const char* name) {
  for (auto& temporary : gTemporaries) {
    // Set afresh for each slot, because a failed exchange overwrites it with the name it found
    // there.
    const char* none = nullptr;
    if (temporary.compare_exchange_strong(none, name)) return;
  }
}

// Compares pointers, not text: it must be given the very pointer that noteTemporary was given.
void forgetTemporary(const char* name) {
  for (auto& temporary : gTemporaries) {
    const char* mine = name;
    if (temporary.compare_exchange_strong(mine, nullptr)) return;
  }
}

// The umask can be read only by setting it, so it is set to 0 and put back at once.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return kNewFileMode & ~mask;
}

}  // namespace

std::string cannotWrite(const std::string& path, int error) {
  return "cannot write " + inQuotes(path) + ": " + std::strerror(error) + ".";
}

std::unique_ptr<OutputFile> OutputFile::open(const std::string& path, std::string& error) {
  const std::filesystem::path target(path);
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  // Beside the target, so that the later rename stays within one file system: "out/a.wav" gives
  // "out/.a.wav.XXXXXX", whose last six characters mkstemp replaces.
  std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  removeTemporariesOnSignals();
  // No ending signal comes between the file's making and its noting, to leave it behind.
  const SignalsHeld held(kEndingSignals);
  const int fd = mkstemp(temporary.data());
  if (fd < 0) {
    error = cannotWrite(path, errno);
    return nullptr;
  }
  // As a file made anew would be, not the temporary file's owner-only mode.
  fchmod(fd, newFileMode());
  ::close(fd);
  // The constructor opens the file again by name. If that fails, the object's destructor removes
  // the file.
  auto file = std::make_unique<OutputFile>(path, temporary);
  if (!file->out_) {
    error = cannotWrite(path, errno);
    return nullptr;
  }
  return file;
}

OutputFile::OutputFile(std::string path, std::string temporary)
    : path_(std::move(path)), temporary_(std::move(temporary)), out_(temporary_, std::ios::binary | std::ios::trunc) {
  // Noted only once temporary_ holds its final text; the string must not change while its pointer
  // is in the table.
  noteTemporary(temporary_.c_str());
}

OutputFile::~OutputFile() {
  // Taken out of the table first, so that the handler never reads a string that is being
  // destroyed.
  forgetTemporary(temporary_.c_str());
  if (!kept_) std::remove(temporary_.c_str());
}

bool OutputFile::close(std::string& error) {
  // Cleared so that an old error is not blamed. A write that failed earlier may leave it 0 here,
  // and the message then gives no cause.
  errno = 0;
  out_.close();
  if (out_) return true;
  error = errno != 0 ? cannotWrite(path_, errno) : "cannot write " + inQuotes(path_) + " whole.";
  return false;
}

bool OutputFile::keep(std::string& error) {
  // Call this only after close has succeeded: rename replaces an existing file in one step, so a
  // reader finds the old file or the new one.
  if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = cannotWrite(path_, errno);
    return false;
  }
  kept_ = true;
  return true;
}

std::optional<std::string> wrongOutputs(const std::vector<NamedFile>& outputs, const std::optional<NamedFile>& input) {
  std::vector<Identity> seen;
  for (const NamedFile& output : outputs) {
    if (output.path.empty()) return output.option + " needs the name of a file, and '' names none";
    struct stat there {};
    // A name where nothing is yet passes; /dev/null or a folder is refused, since the rename would
    // replace it or fail.
    if (stat(output.path.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
      return output.option + " " + inQuotes(output.path) +
             " is not a regular file: an export is written whole into a file, then put in place";
    const Identity id = identityOf(output.path);
    if (input && id == identityOf(input->path))
      return output.option + " " + inQuotes(output.path) + " is the file " + input->option + " reads";
    // seen has one entry for each earlier output in the same order, so i also finds the option to
    // name.
    for (std::size_t i = 0; i < seen.size(); ++i)
      if (seen[i] == id)
        return outputs[i].option + " and " + output.option + " both name " + inQuotes(output.path) +
               ": each export needs a file of its own";
    seen.push_back(id);
  }
  return std::nullopt;
}

std::optional<std::string> wrongPictureFolder(const std::string& path) {
  std::error_code code;
  if (!std::filesystem::is_directory(path, code))
    return "--png needs a folder that is there, and " + inQuotes(path) + " is none";
  if (!std::filesystem::is_empty(path, code) || code)
    return "--png needs an empty folder, so that no picture is written over, and " + inQuotes(path) +
           " has files in it";
  return std::nullopt;
}

}  // namespace gourd::replay
