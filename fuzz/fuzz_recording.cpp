// Fuzzes recordings with arbitrary bytes: reading one either gives its
// events or an error at one of its lines; its events written back read as
// the same events; and a recording replayed never makes the game misbehave:
// the replay ends at the game's end, at an end from outside, or with
// trouble named at a line of the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/console_observer.h"
#include "fuzz_check.h"
#include "record/recording.h"
#include "tools/replay/replay_run.h"

namespace {

using gourd::RecordedEvent;
using gourd::fuzz::require;

constexpr std::string_view kGame = "1.0.0";

int linesIn(std::string_view text) {
  int lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

bool sameEvents(const gourd::Recording& a, const gourd::Recording& b) {
  if (a.events.size() != b.events.size() || a.start != b.start) return false;
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    const RecordedEvent& x = a.events[i];
    const RecordedEvent& y = b.events[i];
    if (x.type != y.type || !(x.key == y.key) || x.hundredths != y.hundredths || x.status != y.status) return false;
    if (x.type != RecordedEvent::Type::clock && gourd::recordingLine(x) != gourd::recordingLine(y)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  gourd::RecordingError error;
  const auto recording = gourd::parseRecording(text, kGame, &error);
  if (!recording) {
    require(error.line >= 1 && error.line <= linesIn(text) + 1, "an error names a line of the file");
    require(!error.message.empty(), "an error says what is wrong");
    return 0;
  }
  require(recording->lines == linesIn(text), "every complete line is read");

  std::string again = gourd::recordingHeader(kGame, gourd::timeOfDayOf(recording->start));
  for (const RecordedEvent& event : recording->events) again += gourd::recordingLine(event);
  const auto reread = gourd::parseRecording(again, kGame);
  require(reread.has_value(), "a written-back recording reads");
  require(sameEvents(*recording, *reread), "a written-back recording gives the same events");

  gourd::replay::ReplayInput input;
  input.recording = recording;
  gourd::ConsoleObserver quiet;
  const gourd::replay::ReplayOutcome outcome = gourd::replay::runReplay(input, quiet, nullptr);
  if (outcome.trouble) {
    require(outcome.trouble->line >= 1 && outcome.trouble->line <= recording->lines, "trouble names a line of it");
    require(!outcome.trouble->message.empty(), "trouble says what it is");
    require(outcome.trouble->cutOff == !recording->complete() || !outcome.trouble->cutOff,
            "only a recording without its end is cut off");
  } else {
    require(recording->complete(), "a replay without trouble reached the recording's end");
  }
  return 0;
}
