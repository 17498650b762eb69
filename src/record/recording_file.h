// A recording as a file on disk. It is made only where no file is, so that
// no game replaces a player's file and no two games write into one; each
// line goes to the system at once (a crash or a kill loses nothing before
// it), every write is checked, and a disk that takes no more leaves the
// file cut back to its last whole line. A way out that does not unwind to
// the recorder (a signal left to its default, a library that calls exit)
// can still write the stop line, with the calls a signal handler may make.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "record/recording_writer.h"

namespace gourd {

class RecordingFile : public RecordingWriter {
 public:
  // The new file at `path`; nothing, and one sentence in `error`, if any
  // file is there already (a recording, a FIFO, a device, a link...) or it
  // cannot be made. `taken`, if given, tells the first case from the rest.
  static std::unique_ptr<RecordingFile> create(const std::string& path, std::string& error, bool* taken = nullptr);

  // Writes to `fd`, which it owns from now on; `name` is the file's name
  // for what is said of it.
  RecordingFile(int fd, std::string name);
  ~RecordingFile() override;
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  bool write(std::string_view lines) override;
  bool close() override;
  const std::string& failure() const override { return failure_; }

  // The file was made by `create` and nothing has been written into it:
  // it is removed, unless another file has taken its name meanwhile.
  void discardUnused();

  // Writes `stop TIME STATUS` unless the recording has its end already
  // (or can no longer be written), at the time of its last line and what
  // the monotonic clock says has passed since; removes the file instead if
  // nothing was written into it. Only calls that a signal
  // handler may make; the thread that writes the lines must be the one
  // that calls it, so that no line can follow it.
  void stopNow(int status) noexcept;

 private:
  void fail(int error);
  // Removes the file made by `create`, unless another has taken its name.
  void removeIfStillMine() const noexcept;
  // Notes the time of the last of `lines` that has one, and whether it ends the recording.
  void noteTimes(std::string_view lines);

  int fd_;
  std::string name_;
  std::string path_;  // as created; empty for a descriptor handed over
  std::uint64_t device_ = 0;
  std::uint64_t inode_ = 0;
  std::atomic<std::uint64_t> whole_{0};  // bytes written, all in whole lines
  std::string failure_;
  std::atomic<bool> over_{false};  // ended, failed or closed: nothing more is written
  std::atomic<std::int64_t> lastMilliseconds_{0};
  std::atomic<std::int64_t> lastWrittenAt_{0};  // the monotonic clock, in nanoseconds
  static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<std::int64_t>::is_always_lock_free,
                "the stop line is written from signal handlers");
};

}  // namespace gourd
