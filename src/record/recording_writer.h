// Where a recorder's lines go: a file on disk for a player's game, a
// string in memory for the tests and the benchmarks. A writer keeps only
// whole lines, and once a line could not be written it takes no more, so
// that what it kept is a recording cut off cleanly.
#pragma once

#include <string>
#include <string_view>

namespace gourd {

class RecordingWriter {
 public:
  virtual ~RecordingWriter() = default;

  // Writes whole lines, each ending in a newline. False if they could not
  // all be written, and for every write after: what was kept then ends
  // with the last line that was written whole.
  virtual bool write(std::string_view lines) = 0;
  // The recording is over: false if what was written could not be kept.
  virtual bool close() = 0;
  // One sentence on why the recording could no longer be written; empty
  // while all is well.
  virtual const std::string& failure() const = 0;
};

// The lines in memory.
class RecordingText : public RecordingWriter {
 public:
  bool write(std::string_view lines) override {
    text_ += lines;
    return true;
  }
  bool close() override { return true; }
  const std::string& failure() const override { return failure_; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
  std::string failure_;
};

}  // namespace gourd
