// Reading and writing the lines of a recording.
#include "record/recording.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/error_text.h"
#include "core/printable.h"
#include "core/std_gaps.h"
#include "record/key_script.h"

namespace gourd {

namespace {

using Type = RecordedEvent::Type;

constexpr std::string_view kMagic = "gourd-feud recording ";
// 24 * 60 * 60 * 100. It is an exclusive bound: the last reading of a day is 86399.99, or 8639999.
constexpr std::int32_t kHundredthsPerDay = 8640000;
// Times past this (115 days) are no game's: they would only make exports huge.
constexpr double kLongestSeconds = 1e7;
constexpr int kHighestStatus = 255;

struct EventName {
  Type type;
  std::string_view name;
};
// Read in both directions, by nameOf() for writing and by event() for reading, so a type added
// here is spelled the same on both sides.
constexpr std::array<EventName, 4> kEventNames = {{
    {Type::clock, "clock"},
    {Type::key, "key"},
    {Type::end, "end"},
    {Type::stop, "stop"},
}};

std::string_view nameOf(Type type) {
  for (const EventName& e : kEventNames)
    if (e.type == type) return e.name;
  return {};
}

// Splits off the text up to the first space; `rest` keeps what follows it.
std::string_view firstWord(std::string_view& rest) {
  const std::size_t space = rest.find(' ');
  const std::string_view word = rest.substr(0, space);
  // The case without a space stands apart because npos + 1 wraps round to 0, which would hand back
  // the whole text as the rest. "key 1.500 a" gives "key" and leaves "1.500 a"; "key" alone leaves
  // nothing.
  rest = space == std::string_view::npos ? std::string_view{} : rest.substr(space + 1);
  return word;
}

template <typename Number>
bool wholeNumber(std::string_view text, Number& value) {
  // from_chars would take a leading minus, so the first character must be a digit. Callers rely on
  // this and test only the upper limit.
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Refuses both a number too large for the type and one with anything behind it, such as "12x",
  // where from_chars stops at the x.
  return ec == std::errc{} && end == text.data() + text.size();
}

// "52345.67": seconds since midnight with exactly two decimals.
std::optional<std::int32_t> parseHundredths(std::string_view text) {
  const std::size_t dot = text.find('.');
  // The dot and two digits make three characters: in "52345.67" the dot is at 5 and the size is 8.
  // "5.6" and "5.678" are refused.
  if (dot == std::string_view::npos || text.size() - dot != 3) return std::nullopt;
  std::int32_t seconds = 0;
  std::int32_t fraction = 0;
  if (!wholeNumber(text.substr(0, dot), seconds) || !wholeNumber(text.substr(dot + 1), fraction)) return std::nullopt;
  // Widened first, since seconds may be anything up to the 32-bit limit and would overflow when
  // multiplied. "52345.67" becomes 5234567.
  const std::int64_t hundredths = std::int64_t{seconds} * 100 + fraction;
  if (hundredths >= kHundredthsPerDay) return std::nullopt;
  return static_cast<std::int32_t>(hundredths);
}

std::string hundredthsText(std::int32_t hundredths) {
  char text[16];
  std::snprintf(text, sizeof text, "%d.%02d", hundredths / 100, hundredths % 100);
  return text;
}

std::optional<double> parseSeconds(std::string_view text) {
  const std::optional<double> value = parseDouble(text);
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused as
  // well.
  if (!value || !(*value >= 0 && *value < kLongestSeconds)) return std::nullopt;
  return value;
}

std::optional<Key> parseKey(std::string_view text) {
  // The text goes through the key script's own parser, so it could hold several items or one that
  // is not a key; exactly one key is accepted.
  const auto items = parseKeyScript(text);
  if (!items || items->size() != 1 || items->front().type != ScriptItem::Type::key) return std::nullopt;
  return items->front().key;
}

}  // namespace

// Turns whole lines into a Recording, the first three as the header and the rest as events. It
// keeps only a view of the game's version, so that text must outlive it, and it reports into the
// error of the RecordingReader that owns it.
class RecordingReader::Reader {
 public:
  Reader(std::string_view gameVersion, RecordingError& error) : gameVersion_(gameVersion), error_(error) {}

  // The next complete line, without its newline.
  bool line(std::string_view content);
  // For a line that was never counted, because it is too long or not there: counting it first
  // makes the error name that line and not the one before.
  bool failLine(std::string message) {
    ++line_;
    return fail(std::move(message));
  }
  std::optional<Recording> finish();

 private:
  bool fail(std::string message) {
    error_ = {line_, std::move(message)};
    return false;
  }
  bool header(std::string_view text);
  bool event(std::string_view text);

  std::string_view gameVersion_;
  RecordingError& error_;
  Recording recording_;
  int line_ = 0;
  // The time of the latest key, end or stop. Clock lines carry no time and leave it as it is.
  double lastSeconds_ = 0;
};

namespace {
constexpr int kHeaderLines = 3;

std::string tooLong() {
  return "the line is longer than " + std::to_string(kLongestRecordingLine) + " bytes, which no line of a recording is";
}

std::string tooLarge() {
  return "it is too large to be a recording (over " + std::to_string(kLargestRecording >> 20) + " MiB)";
}

}  // namespace

bool RecordingReader::Reader::header(std::string_view text) {
  std::string_view rest = text;
  // line() has already counted this line, so the first one arrives as 1. The default case is the
  // third, as no later line is sent here.
  switch (line_) {
    case 1: {
      if (!text.starts_with(kMagic)) return fail("this is not a gourd-feud recording");
      int format = 0;
      if (!wholeNumber(text.substr(kMagic.size()), format)) return fail("the format number is missing");
      if (format != kRecordingFormat)
        return fail("a recording of format " + std::to_string(format) + "; this program reads format " +
                    std::to_string(kRecordingFormat));
      return true;
    }
    case 2:
      if (firstWord(rest) != "game" || rest.empty()) return fail("the game's version is missing");
      // The version must match exactly, character for character; there is no notion of a
      // compatible one.
      if (rest != gameVersion_)
        return fail("recorded by gourd-feud " + excerptInQuotes(rest) + ", whose game may differ from this one's (" +
                    std::string(gameVersion_) + ")");
      recording_.game = rest;
      return true;
    default: {
      const auto start = firstWord(rest) == "start" ? parseHundredths(rest) : std::nullopt;
      if (!start) return fail("the start time of day is missing (start SECONDS.HH)");
      recording_.start = *start;
      return true;
    }
  }
}

bool RecordingReader::Reader::event(std::string_view text) {
  // Blank lines and comments are passed over before the check for a finished recording, so they
  // may still follow the end. They are counted, which keeps line numbers true to the file.
  if (text.empty() || text.front() == '#') return true;
  if (recording_.complete()) return fail("nothing may follow the end of the game");
  std::string_view rest = text;
  const std::string_view name = firstWord(rest);
  RecordedEvent event;
  event.line = line_;
  bool known = false;
  for (const EventName& e : kEventNames) {
    if (e.name == name) {
      event.type = e.type;
      known = true;
    }
  }
  if (!known) return fail("no event is called " + excerptInQuotes(name));
  if (event.type == Type::clock) {
    const auto reading = parseHundredths(rest);
    if (!reading) return fail("a clock reading needs seconds since midnight with two decimals");
    event.hundredths = *reading;
    recording_.events.push_back(event);
    return true;
  }
  // firstWord() also moves `rest` past the time, leaving the key or the status for the switch
  // below.
  const auto seconds = parseSeconds(firstWord(rest));
  if (!seconds) return fail("the time needs seconds since the start, from 0 to below 10000000");
  // Equal times are allowed: two keys may fall within the same written millisecond.
  if (*seconds < lastSeconds_) return fail("the time goes back");
  event.seconds = lastSeconds_ = *seconds;
  switch (event.type) {
    case Type::clock: break;
    case Type::key: {
      const auto key = parseKey(rest);
      if (!key) return fail("a key needs one key as a key script writes it");
      event.key = *key;
      break;
    }
    case Type::end:
    case Type::stop:
      if (!wholeNumber(rest, event.status) || event.status > kHighestStatus)
        return fail("an end needs an exit status from 0 to 255");
      break;
  }
  recording_.events.push_back(event);
  return true;
}

bool RecordingReader::Reader::line(std::string_view content) {
  // The CR goes before the length is measured, so a file with CRLF line ends has the same limit as
  // one without.
  if (content.ends_with('\r')) content.remove_suffix(1);
  if (content.size() > kLongestRecordingLine) return failLine(tooLong());
  ++line_;
  return line_ <= kHeaderLines ? header(content) : event(content);
}

std::optional<Recording> RecordingReader::Reader::finish() {
  if (line_ < kHeaderLines) {
    failLine("the recording is cut off inside its first lines");
    return std::nullopt;
  }
  recording_.lines = line_;
  // Moves the events out, so this can give a recording only once; RecordingReader::finish() sees
  // to that.
  return std::move(recording_);
}

RecordingReader::RecordingReader(std::string_view gameVersion)
    : reader_(std::make_unique<Reader>(gameVersion, error_)) {}

RecordingReader::~RecordingReader() = default;

// Pieces may break anywhere, even inside a line. What follows the last newline waits in partial_
// and is joined to the start of the next piece: "key 1.5" and then "00 a\n" are read as one line.
bool RecordingReader::feed(std::string_view piece) {
  if (failed_) return false;
  read_ += piece.size();
  if (read_ > kLargestRecording) {
    error_ = {0, tooLarge()};
    failed_ = true;
    return false;
  }
  while (!piece.empty()) {
    const std::size_t newline = piece.find('\n');
    const std::string_view part = piece.substr(0, newline);
    // Room for a CR before the newline, which is no part of the line.
    if (partial_.size() + part.size() > kLongestRecordingLine + 1) {
      failed_ = true;
      return reader_->failLine(tooLong());
    }
    if (newline == std::string_view::npos) {
      partial_ += part;
      break;
    }
    piece.remove_prefix(newline + 1);
    bool fine = true;
    // A line that lies whole within the piece is read in place; only one split between pieces is
    // copied together.
    if (partial_.empty()) {
      fine = reader_->line(part);
    } else {
      partial_ += part;
      fine = reader_->line(partial_);
      partial_.clear();
    }
    if (!fine) {
      failed_ = true;
      return false;
    }
  }
  return true;
}

std::optional<Recording> RecordingReader::finish() {
  if (failed_) return std::nullopt;
  // Set on success too, so that a second finish() or a later feed() is refused and cannot touch
  // the recording that was moved out. Whatever is still in partial_ had no newline and is dropped.
  failed_ = true;
  return reader_->finish();
}

bool Recording::complete() const {
  // Looking at the last event is enough, since the reader refuses any event after an end or a
  // stop.
  return !events.empty() && (events.back().type == Type::end || events.back().type == Type::stop);
}

std::optional<Recording> parseRecording(std::string_view text, std::string_view gameVersion, RecordingError* error) {
  RecordingReader reader(gameVersion);
  std::optional<Recording> read = reader.feed(text) ? reader.finish() : std::nullopt;
  if (!read && error) *error = reader.error();
  return read;
}

std::string recordingHeader(std::string_view gameVersion, double startTimeOfDay) {
  // The start is brought to hundredths in the same way as the clock readings, and these three
  // lines are the ones header() expects, in its order.
  return std::string(kMagic) + std::to_string(kRecordingFormat) + "\ngame " + std::string(gameVersion) + "\nstart " +
         hundredthsText(readingHundredths(startTimeOfDay)) + "\n";
}

std::string recordingLine(const RecordedEvent& event) {
  std::string line = std::string(nameOf(event.type)) + " ";
  if (event.type == Type::clock) return line + hundredthsText(event.hundredths) + "\n";
  char seconds[32];
  // Rounded to milliseconds, so a key at 12.3456 is written as 12.346. Times that do not decrease
  // still do not after rounding, which the reader demands.
  std::snprintf(seconds, sizeof seconds, "%.3f ", event.seconds);
  line += seconds;
  switch (event.type) {
    // Clock lines have returned above, since they have no time; the case only completes the
    // switch.
    case Type::clock: break;
    case Type::key: line += keyScriptText(event.key); break;
    case Type::end:
    case Type::stop: line += std::to_string(event.status); break;
  }
  return line + "\n";
}

std::int32_t readingHundredths(double timeOfDay) {
  // Rounded, not cut: a reading of 0.29 times 100 comes out a hair below 29, and a plain cast
  // would make it 28.
  return static_cast<std::int32_t>(std::lround(static_cast<double>(timeOfDayReading(timeOfDay)) * 100.0));
}

double timeOfDayOf(std::int32_t hundredths) { return hundredths / 100.0; }

// Leaves `fd` open for the caller to close. A chunk may end in the middle of a line, which feed()
// allows for.
std::optional<Recording> readRecording(int fd, std::string_view gameVersion, RecordingError& error) {
  RecordingReader reader(gameVersion);
  std::array<char, 65536> chunk{};
  for (;;) {
    const ssize_t n = ::read(fd, chunk.data(), chunk.size());
    // A signal that interrupts the read is no error; the same read is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = {0, std::string("it cannot be read: ") + errorText(errno)};
      return std::nullopt;
    }
    if (n == 0) break;
    if (!reader.feed(std::string_view(chunk.data(), static_cast<std::size_t>(n)))) {
      error = reader.error();
      return std::nullopt;
    }
  }
  std::optional<Recording> read = reader.finish();
  if (!read) error = reader.error();
  return read;
}

std::optional<Recording> loadRecording(const std::string& path, std::string_view gameVersion, std::string& sentence) {
  RecordingError error;
  // Not blocking: a FIFO is refused, not waited on for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  std::optional<Recording> read;
  // Looked up through the open descriptor and not the path, so what is checked is the very file
  // that is then read.
  struct stat what {};
  if (fd < 0) {
    error = {0, std::string("it cannot be read: ") + errorText(errno)};
  } else if (fstat(fd, &what) != 0 || !S_ISREG(what.st_mode)) {
    error = {0, "it is not a regular file"};
  } else if (static_cast<std::uint64_t>(what.st_size) > kLargestRecording) {
    // Refuses a large file before reading any of it. feed() counts the bytes all the same, as the
    // file may grow in the meantime.
    error = {0, tooLarge()};
  } else {
    read = readRecording(fd, gameVersion, error);
  }
  if (fd >= 0) ::close(fd);
  // `sentence` is left untouched when the recording was read.
  if (!read) sentence = recordingErrorSentence(path, error);
  return read;
}

std::string recordingErrorSentence(std::string_view name, const RecordingError& error) {
  return recordingErrorSentenceNaming(inQuotes(name), error);
}

std::string recordingErrorSentenceNaming(std::string_view shownName, const RecordingError& error) {
  const std::string named(shownName);
  if (error.line == 0) return named + ": " + error.message + ".";
  return named + ", line " + std::to_string(error.line) + ": " + error.message + ".";
}

}  // namespace gourd
