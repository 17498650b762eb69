// Giving the game a recording's keys and readings, in order and at pace.
#include "record/playback.h"

#include <array>
#include <exception>

#include "core/program_end.h"

namespace gourd {

namespace {

using Type = RecordedEvent::Type;

struct Doing {
  Type type;
  std::string_view game;       // what the game does when it wants this
  std::string_view recording;  // how the recording's event of this type reads
};
constexpr std::array<Doing, 4> kDoings = {{
    {Type::clock, "the game reads the clock", "a clock reading"},
    {Type::key, "the game waits for a key", "a key"},
    {Type::end, "the game ends", "the game's end"},
    {Type::stop, "", "an end from outside"},
}};

const Doing& doing(Type type) {
  for (const Doing& d : kDoings)
    if (d.type == type) return d;
  return kDoings.front();
}

std::string mismatch(Type wanted, Type found) {
  return std::string(doing(wanted).game) + " here, but the recording has " + std::string(doing(found).recording);
}

}  // namespace

Playback::Playback(Platform& inner, const Recording& recording) : PlatformFilter(inner), recording_(recording) {}

const RecordedEvent& Playback::take(Type wanted) {
  if (next_ >= recording_.events.size())
    throw RecordingTrouble{recording_.lines, "the recording is cut off here, before " + std::string(doing(wanted).game),
                           true};
  const RecordedEvent& event = recording_.events[next_];
  if (event.type == Type::stop && wanted != Type::end) {
    endedFromOutside_ = true;
    throw ProgramEnd{event.status, {}};
  }
  if (event.type != wanted) throw RecordingTrouble{event.line, mismatch(wanted, event.type)};
  ++next_;
  return event;
}

void Playback::ended(int status) {
  if (endedByViewer_ || endedFromOutside_ || endedFromOutsideNow_) return;
  const RecordedEvent& end = take(Type::end);
  if (end.status != status)
    throw RecordingTrouble{end.line, "the game ends with status " + std::to_string(status) +
                                         " here, but the recording has status " + std::to_string(end.status)};
}

double Playback::timeOfDay() { return timeOfDayOf(take(Type::clock).hundredths); }

template <typename Call>
auto Playback::watched(Call call) {
  try {
    return call();
  } catch (const ProgramEnd&) {
    endedFromOutsideNow_ = true;
    throw;
  } catch (const std::exception&) {
    endedFromOutsideNow_ = true;
    throw;
  }
}

void Playback::drew(const Screen& screen, int cells) {
  watched([&] { inner().drew(screen, cells); });
}

void Playback::waitWatching(double seconds, const Screen& screen, WaitKind kind) {
  while (const auto typed = watched([&] { return inner().keyBefore(seconds, screen, kind); })) {
    if (typed->kind == Key::Kind::escape || typed->kind == Key::Kind::ctrlC) {
      endedByViewer_ = true;
      throw ProgramEnd{kExitQuit, {}};
    }
  }
}

void Playback::waitUntil(double seconds, const Screen& screen) { waitWatching(seconds, screen, WaitKind::key); }

std::optional<Key> Playback::keyBefore(double seconds, const Screen& screen, WaitKind kind) {
  waitWatching(seconds, screen, kind);
  return std::nullopt;
}

// The wait is shown as the front end shows one, without waiting.
void Playback::beginWait(const Screen& screen, WaitKind kind) { waitWatching(inner().elapsed(), screen, kind); }

Key Playback::nextKey(const Screen& screen, WaitKind kind) {
  const RecordedEvent& event = take(Type::key);
  waitWatching(event.seconds, screen, kind);
  // A line ends with Enter or Ctrl+C, and its cursor with it.
  if (kind == WaitKind::line && (event.key.kind == Key::Kind::enter || event.key.kind == Key::Kind::ctrlC))
    waitWatching(inner().elapsed(), screen, WaitKind::key);
  return event.key;
}

}  // namespace gourd
