// The recording format: what is written reads back as it was, every clock
// reading comes back exactly, and a file that is not a whole recording of
// this game is refused at its line.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/clock.h"
#include "record/key_script.h"
#include "record/recording.h"

namespace gourd {
namespace {

using K = Key::Kind;
using Type = RecordedEvent::Type;

constexpr std::string_view kHeaderGame = "1.2.3";
const std::string kHeader = recordingHeader(kHeaderGame, 43200.5);

TEST(RecordingFormat, EveryKeyAndEventReadsBackAsWritten) {
  std::vector<RecordedEvent> events;
  // Every named key, characters a script writes specially, and the blank-looking codes.
  for (const K kind : {K::enter, K::escape, K::tab, K::backspace, K::del, K::insert, K::home, K::end, K::left, K::right,
                       K::ctrlLeft, K::ctrlRight, K::ctrlEnd, K::ctrlC, K::other})
    events.push_back(RecordedEvent::keyTaken(Key::named(kind)));
  for (const int code : {int{'a'}, int{'{'}, int{'}'}, int{' '}, int{'#'}, 1, 127, 0x82, 0xDB, 255})
    events.push_back(RecordedEvent::keyTaken(Key::character(static_cast<std::uint8_t>(code))));
  for (const std::int32_t reading : {0, 1, 4320050, 8639999}) events.push_back(RecordedEvent::clockReading(reading));
  events.push_back(RecordedEvent::ending(Type::end, 255));
  std::string text = kHeader;
  for (std::size_t i = 0; i < events.size(); ++i) {
    events[i].seconds = 0.25 * static_cast<double>(i);
    text += recordingLine(events[i]);
  }

  RecordingError error;
  const auto read = parseRecording(text, kHeaderGame, &error);
  ASSERT_TRUE(read) << "line " << error.line << ": " << error.message;
  EXPECT_EQ(read->game, kHeaderGame);
  EXPECT_EQ(read->start, 4320050);
  EXPECT_TRUE(read->complete());
  ASSERT_EQ(read->events.size(), events.size());
  for (std::size_t i = 0; i < events.size(); ++i) {
    const RecordedEvent& got = read->events[i];
    SCOPED_TRACE(recordingLine(events[i]));
    EXPECT_EQ(got.type, events[i].type);
    EXPECT_EQ(got.line, static_cast<int>(i) + 4);
    EXPECT_EQ(got.key, events[i].key);
    EXPECT_EQ(got.hundredths, events[i].hundredths);
    if (got.type != Type::clock) {
      EXPECT_DOUBLE_EQ(got.seconds, events[i].seconds);
    }
    EXPECT_EQ(got.status, events[i].status);
  }
}

// Every reading of a day, written as its hundredths and given back as a
// time of day, makes the game read the very same single-precision value.
TEST(RecordingFormat, EveryClockReadingOfTheDayComesBackExactly) {
  int wrong = 0;
  for (std::int32_t h = 0; h < 8640000; ++h) {
    const float reading = timeOfDayReading(h / 100.0 + 0.004);
    if (readingHundredths(h / 100.0 + 0.004) != h || timeOfDayReading(timeOfDayOf(h)) != reading) ++wrong;
  }
  EXPECT_EQ(wrong, 0);
  // Past midnight the reading starts again from 0.
  EXPECT_EQ(readingHundredths(86400.25), 25);
}

struct RefusedCase {
  const char* name;
  std::string text;
  int line;
  const char* says;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public ::testing::TestWithParam<RefusedCase> {};

// A recording read a piece at a time, as from a file: `size` bytes a piece.
std::optional<Recording> readInPieces(std::string_view text, std::size_t size, RecordingError& error) {
  RecordingReader reader(kHeaderGame);
  for (std::size_t at = 0; at < text.size(); at += size) {
    if (!reader.feed(text.substr(at, size))) {
      error = reader.error();
      return std::nullopt;
    }
  }
  auto read = reader.finish();
  if (!read) error = reader.error();
  return read;
}

constexpr std::size_t kPieceSizes[] = {1, 3, 64, 4097};

TEST_P(Refused, AtItsLineWithWhatIsWrong) {
  const RefusedCase& c = GetParam();
  RecordingError error;
  EXPECT_FALSE(parseRecording(c.text, kHeaderGame, &error));
  EXPECT_EQ(error.line, c.line);
  EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
  for (const std::size_t size : kPieceSizes) {
    SCOPED_TRACE("pieces of " + std::to_string(size));
    RecordingError inPieces;
    EXPECT_FALSE(readInPieces(c.text, size, inPieces));
    EXPECT_EQ(inPieces.line, error.line);
    EXPECT_EQ(inPieces.message, error.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, Refused,
    ::testing::Values(
        RefusedCase{"Empty", "", 1, "cut off"},
        RefusedCase{"NotARecording", "{\"event\":\"screen\"}\n", 1, "not a gourd-feud recording"},
        RefusedCase{"OtherFormat", "gourd-feud recording 2\ngame 1.2.3\nstart 0.00\n", 1, "format 2"},
        RefusedCase{"OtherGame", "gourd-feud recording 1\ngame 1.2.4\nstart 0.00\n", 2, "1.2.4"},
        RefusedCase{"CutInTheHeader", "gourd-feud recording 1\ngame 1.2.3\nstart 0.0", 3, "cut off"},
        RefusedCase{"StartPastMidnight", "gourd-feud recording 1\ngame 1.2.3\nstart 86400.00\n", 3, "start"},
        RefusedCase{"UnknownEvent", kHeader + "key 1.000 a\nmouse 1.000 3\n", 5, "mouse"},
        // Text from the file is quoted with its control bytes spelt out.
        RefusedCase{"AControlInAName", kHeader + "\x1b[2Jmouse 1.000 3\n", 4, "'\\x1b[2Jmouse'"},
        RefusedCase{"ReadingWithoutHundredths", kHeader + "clock 43200.5\n", 4, "two decimals"},
        RefusedCase{"NegativeTime", kHeader + "key -1.000 a\n", 4, "seconds"},
        RefusedCase{"TimeGoesBack", kHeader + "key 2.000 a\nclock 10.00\nkey 1.000 b\n", 6, "goes back"},
        RefusedCase{"TwoKeysOnALine", kHeader + "key 1.000 ab\n", 4, "one key"},
        RefusedCase{"AWaitForAKey", kHeader + "key 1.000 {wait 1}\n", 4, "one key"},
        RefusedCase{"NoSuchKey", kHeader + "key 1.000 {F1}\n", 4, "one key"},
        RefusedCase{"StatusOutOfRange", kHeader + "end 1.000 256\n", 4, "status"},
        RefusedCase{"EventAfterTheEnd", kHeader + "end 1.000 0\n# a note\nkey 1.000 a\n", 6, "follow the end"},
        // Only the line being read is held: one longer than any line of a
        // recording is refused as soon as it is, cut off or not.
        RefusedCase{"ALineTooLong", kHeader + "# " + std::string(kLongestRecordingLine - 1, 'x') + "\nkey 1.000 a\n", 4,
                    "longer than 4096 bytes"},
        RefusedCase{"ACutOffLineTooLong", kHeader + std::string(kLongestRecordingLine + 2, 'k'), 4,
                    "longer than 4096 bytes"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

// A terminal's message quotes the name; a page shows it as given. Either
// names the line only where one is at fault.
TEST(RecordingFormat, TheRefusalNamesTheFileAndTheLineWhereThereIsOne) {
  struct Case {
    RecordingError error;
    const char* quoted;
    const char* shown;
  };
  const Case cases[] = {
      {{4, "a key goes back in time"},
       "'a.rec', line 4: a key goes back in time.",
       "a.rec, line 4: a key goes back in time."},
      {{0, "it is too large"}, "'a.rec': it is too large.", "a.rec: it is too large."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recordingErrorSentence("a.rec", c.error), c.quoted);
    EXPECT_EQ(recordingErrorSentenceNaming("a.rec", c.error), c.shown);
  }
}

TEST(RecordingFormat, ReadInPiecesItIsReadAsWhole) {
  std::string text = kHeader + "# " + std::string(kLongestRecordingLine - 2, 'x') + "\r\n";
  for (int i = 0; i < 2000; ++i) text += "key " + std::to_string(i) + ".000 a\nclock 43200.00\n";
  text += "end 2000.000 0\n";
  const auto whole = parseRecording(text, kHeaderGame);
  ASSERT_TRUE(whole);
  for (const std::size_t size : kPieceSizes) {
    SCOPED_TRACE("pieces of " + std::to_string(size));
    RecordingError error;
    const auto read = readInPieces(text, size, error);
    ASSERT_TRUE(read) << error.line << ": " << error.message;
    EXPECT_EQ(read->lines, whole->lines);
    ASSERT_EQ(read->events.size(), whole->events.size());
    for (std::size_t i = 0; i < read->events.size(); ++i)
      ASSERT_EQ(recordingLine(read->events[i]), recordingLine(whole->events[i])) << i;
  }
}

TEST(RecordingFormat, ALastLineWithoutItsNewlineDoesNotCount) {
  const auto read = parseRecording(kHeader + "key 1.000 a\nclock 43200.5", kHeaderGame);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->events.size(), 1u);
  EXPECT_EQ(read->lines, 4);
  EXPECT_FALSE(read->complete());
}

TEST(RecordingFormat, NotesBlankLinesAndWindowsLineEndsAreRead) {
  const auto read = parseRecording(kHeader + "# the name\r\n\nkey 1.000 a\r\nstop 2.000 143\r\n", kHeaderGame);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->events.size(), 2u);
  EXPECT_EQ(read->events[1].type, Type::stop);
  EXPECT_EQ(read->events[1].status, 143);
  EXPECT_EQ(read->events[1].line, 7);
}

}  // namespace
}  // namespace gourd
