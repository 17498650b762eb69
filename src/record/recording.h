// Recordings: what one game was given, the keys and the clock readings in
// the order the game took them, as plain text of one event a line
// (doc/recordings.md). Reading checks every line; writing gives the lines
// that reading takes back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/key.h"

namespace gourd {

inline constexpr int kRecordingFormat = 1;

struct RecordedEvent {
  enum class Type {
    clock,  // the game read the time of day
    key,    // the game took a key
    end,    // the game ended itself with `status`
    stop,   // the program was ended from outside (a signal, a closed window) with `status`
  };
  Type type = Type::key;
  double seconds = 0;           // key, end, stop: since the start, on the game's clock
  std::int32_t hundredths = 0;  // clock: the reading, in hundredths of a second since midnight
  Key key;
  int status = 0;
  int line = 0;  // where it stands in the file, from 1

  static RecordedEvent clockReading(std::int32_t reading) {
    RecordedEvent e;
    e.type = Type::clock;
    e.hundredths = reading;
    return e;
  }
  static RecordedEvent keyTaken(Key k) {
    RecordedEvent e;
    e.key = k;
    return e;
  }
  static RecordedEvent ending(Type type, int status) {
    RecordedEvent e;
    e.type = type;
    e.status = status;
    return e;
  }
};

struct Recording {
  std::string game;        // the version of the game that made it
  std::int32_t start = 0;  // the time of day at the start, in hundredths of a second
  std::vector<RecordedEvent> events;
  int lines = 0;  // complete lines read
  // An end or a stop closes the recording; without one it was cut off.
  bool complete() const;
};

struct RecordingError {
  int line = 0;         // from 1; 0 for the whole file
  std::string message;  // says what is wrong, without the line
};

// A whole game takes a few kilobytes; a file larger than this is no
// recording, and no line of one is longer than the other.
inline constexpr std::size_t kLargestRecording = std::size_t{16} << 20;
inline constexpr std::size_t kLongestRecordingLine = 4096;

// Reads a recording a piece at a time, holding only its events and the
// line being read, so that what a file makes it hold is bounded by what is
// kept. A recording of another format or of another version of the game
// is refused. A last line without its newline was cut off while it was
// written and does not count.
class RecordingReader {
 public:
  explicit RecordingReader(std::string_view gameVersion);
  ~RecordingReader();
  RecordingReader(const RecordingReader&) = delete;
  RecordingReader& operator=(const RecordingReader&) = delete;

  // False at the first error, and from then on.
  bool feed(std::string_view piece);
  // The recording, once every piece is in; nothing after an error.
  std::optional<Recording> finish();
  // Line 0 for what is wrong with the whole file.
  const RecordingError& error() const { return error_; }

 private:
  class Reader;
  RecordingError error_;
  std::unique_ptr<Reader> reader_;
  std::string partial_;
  std::size_t read_ = 0;
  bool failed_ = false;
};

// The recording in `text`, or the first error.
std::optional<Recording> parseRecording(std::string_view text, std::string_view gameVersion,
                                        RecordingError* error = nullptr);

// The recording read from `fd` to its end, or the first error.
std::optional<Recording> readRecording(int fd, std::string_view gameVersion, RecordingError& error);

// The recording in the file `path`: only a regular file, opened without
// waiting (a FIFO is refused, not waited on); otherwise nothing and one
// sentence that names the file and, where it lies, the line.
std::optional<Recording> loadRecording(const std::string& path, std::string_view gameVersion, std::string& sentence);

// "'FILE', line N: what is wrong." (no line for what is wrong with the whole file)
std::string recordingErrorSentence(std::string_view name, const RecordingError& error);
// The same sentence with the name as given, for a page, which shows it as text
// (already printable, and without the quotes a terminal's message needs).
std::string recordingErrorSentenceNaming(std::string_view shownName, const RecordingError& error);

std::string recordingHeader(std::string_view gameVersion, double startTimeOfDay);
std::string recordingLine(const RecordedEvent& event);

// The clock reading the game makes of a time of day, in hundredths of a
// second, and a time of day that gives that reading again.
std::int32_t readingHundredths(double timeOfDay);
double timeOfDayOf(std::int32_t hundredths);

}  // namespace gourd
