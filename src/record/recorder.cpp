// Writing a recording as the game goes.
#include "record/recorder.h"

#include <exception>

#include "core/program_end.h"

namespace gourd {

using Type = RecordedEvent::Type;

Recorder::Recorder(Platform& inner, RecordingWriter& out, std::string_view gameVersion, FailureNotice failed)
    : PlatformFilter(inner), out_(out), failed_(std::move(failed)) {
  if (!out_.write(recordingHeader(gameVersion, inner.startTimeOfDay()))) lost(false);
}

// Closes the recording before anything can be thrown, so the ProgramEnd raised here finds nothing
// left to write when it passes through record(). With a notice set, the game simply goes on.
void Recorder::lost(bool ending) {
  closed_ = true;
  if (failed_) {
    failed_(out_.failure());
  } else if (!ending) {
    throw ProgramEnd{kExitRecordingFailed, out_.failure()};
  }
}

void Recorder::write(RecordedEvent event, bool ending) {
  if (closed_) return;
  event.seconds = inner().elapsed();
  // An end or stop shuts the recording, so only the first one counts: a ProgramEnd that watched()
  // wrote down as a stop reaches record() afterwards, and the end line tried there is dropped at
  // the top.
  closed_ = event.type == Type::end || event.type == Type::stop;
  if (!out_.write(recordingLine(event))) lost(ending);
}

template <typename Call>
auto Recorder::watched(Call call) {
  try {
    return call();
  } catch (const ProgramEnd& end) {
    // Passing true keeps a failed write from throwing inside this handler, which would replace the
    // exception on its way out and its exit status.
    write(RecordedEvent::ending(Type::stop, end.status), true);
    throw;
  } catch (const std::exception&) {
    // The front end failed (a terminal that cannot be written): not the game.
    write(RecordedEvent::ending(Type::stop, kExitFatal), true);
    throw;
  }
}

void Recorder::ended(int status) { write(RecordedEvent::ending(Type::end, status), true); }

void Recorder::record(const std::function<void()>& game) {
  try {
    game();
  } catch (const ProgramEnd& end) {
    ended(end.status);
    throw;
  } catch (const std::exception&) {
    ended(kExitFatal);
    throw;
  }
}

double Recorder::timeOfDay() {
  const double now = inner().timeOfDay();
  write(RecordedEvent::clockReading(readingHundredths(now)));
  return now;
}

void Recorder::waitUntil(double seconds, const Screen& screen) {
  watched([&] { inner().waitUntil(seconds, screen); });
}

std::optional<Key> Recorder::keyBefore(double seconds, const Screen& screen, WaitKind kind) {
  return watched([&] { return inner().keyBefore(seconds, screen, kind); });
}

void Recorder::beginWait(const Screen& screen, WaitKind kind) {
  watched([&] { inner().beginWait(screen, kind); });
}

Key Recorder::nextKey(const Screen& screen, WaitKind kind) {
  // The key is written only once the wait has returned it, so a wait broken off from outside
  // leaves a stop line and no key. The write may itself throw, and then the game never gets the
  // key.
  const Key key = watched([&] { return inner().nextKey(screen, kind); });
  write(RecordedEvent::keyTaken(key));
  return key;
}

void Recorder::drew(const Screen& screen, int cells) {
  watched([&] { inner().drew(screen, cells); });
}

}  // namespace gourd
