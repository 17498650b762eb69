// Giving the game a recording's keys and readings, in order and at pace.
#include "record/playback.h"

#include <algorithm>
#include <array>
#include <exception>
#include <utility>

#include "core/printable.h"
#include "core/program_end.h"

namespace gourd {

namespace {

using Type = RecordedEvent::Type;

// Stands in for the platform while a recorded game runs again. Clock readings, keys and the game's
// end are taken from one list of events in strict order, and an event of the wrong type throws
// RecordingTrouble. Waits go to the inner platform through waitWatching, and keys typed there
// steer the playback instead of reaching the game. The game's clock and the inner one are tied
// together at the last change of pace, and times are converted between them from that point.
struct Doing {
  Type type;
  std::string_view game;       // what the game does when it wants this
  std::string_view recording;  // how the recording's event of this type reads
};
// The stop entry has no game text because no caller of take() wants a stop.
constexpr std::array<Doing, 4> kDoings = {{
    {Type::clock, "the game reads the clock", "a clock reading"},
    {Type::key, "the game waits for a key", "a key"},
    {Type::end, "the game ends", "the game's end"},
    {Type::stop, "", "an end from outside"},
}};

// The viewer's paces, slowest first, and the game's own among them.
struct Pace {
  double rate;
  std::string_view name;
};
constexpr std::array<Pace, 6> kPaces = {{
    {0.25, "1/4x"},
    {0.5, "1/2x"},
    {1, "1x"},
    {2, "2x"},
    {4, "4x"},
    {8, "8x"},
}};
// An index into kPaces, which must follow 1x if the table changes.
constexpr std::size_t kOwnPace = 2;
// While paused, the wait for the viewer's next key is this long.
constexpr double kPausedWait = 3600;

const Doing& doing(Type type) {
  for (const Doing& d : kDoings)
    if (d.type == type) return d;
  return kDoings.front();
}

std::string mismatch(Type wanted, Type found) {
  return std::string(doing(wanted).game) + " here, but the recording has " + std::string(doing(found).recording);
}

}  // namespace

// The recording is held by reference and must outlive the playback.
Playback::Playback(Platform& inner, const Recording& recording, std::string name)
    : PlatformFilter(inner), recording_(recording), name_(std::move(name)), pace_(kOwnPace) {
  showCaption();
}

Playback::~Playback() { inner().caption({}); }

double Playback::pace() const { return kPaces[pace_].rate; }

// At the game's own pace, never changed, the clocks are the same to the bit.
double Playback::gameAt(double innerSeconds) const {
  // After a change to 2x at game time 10 and inner time 10, inner time 13 is game time 16. Paused,
  // the rate is 0 and the game's clock stands still.
  return gameFrom_ + (paused_ ? 0 : pace()) * (innerSeconds - innerFrom_);
}

// Takes no account of a pause, so callers use it only while the playback is running.
double Playback::innerAt(double gameSeconds) const { return innerFrom_ + (gameSeconds - gameFrom_) / pace(); }

void Playback::queueTone(double start, double seconds, double hz) {
  const double now = elapsed();
  std::erase_if(tones_, [&](const Tone& t) { return t.start + t.seconds <= now; });
  tones_.push_back({start, seconds, hz});
  // While paused a tone is only kept in tones_; changePace queues it when the playback goes on.
  if (!paused_) inner().queueTone(innerAt(start), seconds / pace(), hz);
}

void Playback::stopSound() {
  // Without this, the next change of pace would queue the stopped tones again.
  tones_.clear();
  inner().stopSound();
}

void Playback::changePace(std::size_t pace, bool paused) {
  // Read before anything below is set, since elapsed() depends on the old pace and the old pair of
  // clock times.
  const double now = elapsed();
  gameFrom_ = now;
  innerFrom_ = inner().elapsed();
  pace_ = pace;
  paused_ = paused;
  inner().stopSound();
  if (!paused_) {
    for (const Tone& t : tones_) {
      const double end = t.start + t.seconds;
      if (end <= now) continue;
      // A tone under way is queued for its remainder only: one from 10 to 12, at game time 11 and
      // 2x, sounds for another 0.5 seconds.
      const double from = std::max(t.start, now);
      inner().queueTone(innerAt(from), (end - from) / this->pace(), t.hz);
    }
  }
  showCaption();
}

void Playback::showCaption() {
  std::string text = "playing " + (name_.empty() ? std::string("a recording") : inQuotes(name_));
  if (pace_ != kOwnPace) text += " at " + std::string(kPaces[pace_].name);
  if (paused_) text += ", paused";
  inner().caption(text);
}

const RecordedEvent& Playback::take(Type wanted) {
  if (next_ >= recording_.events.size())
    throw RecordingTrouble{recording_.lines, "the recording is cut off here, before " + std::string(doing(wanted).game),
                           true};
  const RecordedEvent& event = recording_.events[next_];
  // A recorded stop fits wherever the game asks for a clock reading or a key. If the game ends by
  // itself instead, the stop falls through to the mismatch below.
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

// Paused, the wait lasts until the viewer goes on.
void Playback::waitWatching(double seconds, const Screen& screen, WaitKind kind) {
  for (;;) {
    // Worked out anew on each turn, because a key may have changed the pace or the pause. A paused
    // wait that runs out just starts again.
    const double until = paused_ ? inner().elapsed() + kPausedWait : innerAt(seconds);
    if (const auto typed = watched([&] { return inner().keyBefore(until, screen, kind); })) {
      // Called outside watched(), so that the viewer's own Esc is not noted as an end from
      // outside.
      viewerTyped(*typed);
    } else if (!paused_) {
      return;
    }
  }
}

void Playback::viewerTyped(Key key) {
  if (key.kind == Key::Kind::escape || key.kind == Key::Kind::ctrlC) {
    endedByViewer_ = true;
    throw ProgramEnd{kExitQuit, {}};
  }
  // The pace can be changed during a pause and applies once the playback goes on. At 8x a plus,
  // and at 1/4x a minus, does nothing.
  if (key == Key::character(' ')) {
    changePace(pace_, !paused_);
  } else if ((key == Key::character('+') || key == Key::character('=')) && pace_ + 1 < kPaces.size()) {
    changePace(pace_ + 1, paused_);
  } else if (key == Key::character('-') && pace_ > 0) {
    changePace(pace_ - 1, paused_);
  }
}

void Playback::waitUntil(double seconds, const Screen& screen) { waitWatching(seconds, screen, WaitKind::key); }

std::optional<Key> Playback::keyBefore(double seconds, const Screen& screen, WaitKind kind) {
  waitWatching(seconds, screen, kind);
  // The game gets no key here; recorded keys reach it through nextKey alone.
  return std::nullopt;
}

// The wait is shown as the front end shows one, without waiting.
void Playback::beginWait(const Screen& screen, WaitKind kind) { waitWatching(elapsed(), screen, kind); }

Key Playback::nextKey(const Screen& screen, WaitKind kind) {
  // Taken before the wait, so a recording that does not fit is reported at once. If the key's time
  // has already passed, the wait ends without delay unless paused.
  const RecordedEvent& event = take(Type::key);
  waitWatching(event.seconds, screen, kind);
  // A line ends with Enter or Ctrl+C, and its cursor with it.
  if (kind == WaitKind::line && (event.key.kind == Key::Kind::enter || event.key.kind == Key::Kind::ctrlC))
    waitWatching(elapsed(), screen, WaitKind::key);
  return event.key;
}

}  // namespace gourd
