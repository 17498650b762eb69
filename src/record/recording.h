// Recordings: what one game was given, the keys and the clock readings in
// the order the game took them, as plain text of one event a line
// (doc/recordings.md). Reading checks every line; writing gives the lines
// that reading takes back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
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
  int line = 0;
  std::string message;  // says what is wrong, without the line
};

// The recording in `text`, or the first error. A recording of another
// format or of another version of the game than `gameVersion` is refused.
// A last line without its newline was cut off while it was written and
// does not count.
std::optional<Recording> parseRecording(std::string_view text, std::string_view gameVersion,
                                        RecordingError* error = nullptr);

// The lines a recording opens with, and one line for each event.
// A whole game takes a few kilobytes; a file larger than this is no
// recording, and is not read whole.
inline constexpr std::size_t kLargestRecording = std::size_t{16} << 20;

// The text of a recording from `in`; nothing if it is larger than
// kLargestRecording.
std::optional<std::string> readRecordingText(std::istream& in);

std::string recordingHeader(std::string_view gameVersion, double startTimeOfDay);
std::string recordingLine(const RecordedEvent& event);

// The clock reading the game makes of a time of day, in hundredths of a
// second, and a time of day that gives that reading again.
std::int32_t readingHundredths(double timeOfDay);
double timeOfDayOf(std::int32_t hundredths);

}  // namespace gourd
