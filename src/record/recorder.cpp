// Writing a recording as the game goes.
#include "record/recorder.h"

#include <exception>

#include "core/program_end.h"

namespace gourd {

using Type = RecordedEvent::Type;

Recorder::Recorder(Platform& inner, std::ostream& out, std::string_view gameVersion)
    : PlatformFilter(inner), out_(out) {
  out_ << recordingHeader(gameVersion, inner.startTimeOfDay()) << std::flush;
}

void Recorder::write(RecordedEvent event) {
  if (closed_) return;
  event.seconds = inner().elapsed();
  out_ << recordingLine(event) << std::flush;
  closed_ = event.type == Type::end || event.type == Type::stop;
}

template <typename Call>
auto Recorder::watched(Call call) {
  try {
    return call();
  } catch (const ProgramEnd& end) {
    write(RecordedEvent::ending(Type::stop, end.status));
    throw;
  } catch (const std::exception&) {
    // The front end failed (a terminal that cannot be written): not the game.
    write(RecordedEvent::ending(Type::stop, kExitFatal));
    throw;
  }
}

void Recorder::ended(int status) { write(RecordedEvent::ending(Type::end, status)); }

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
  const Key key = watched([&] { return inner().nextKey(screen, kind); });
  write(RecordedEvent::keyTaken(key));
  return key;
}

void Recorder::drew(const Screen& screen, int cells) {
  watched([&] { inner().drew(screen, cells); });
}

}  // namespace gourd
