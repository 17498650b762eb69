// The playback: a platform between any front end's platform and the
// console that gives the game the keys and clock readings of a recording
// instead of its own: each key when the recording took it (at once if the
// game is late), and at every step a check that the game takes what the
// recording has. On a front end with a keyboard, Esc or Ctrl+C ends the
// playback, Space pauses and goes on, + and - make it faster and slower
// (the game's own pace is 1x; its tones keep their pitch), and every other
// key is ignored. The frame around the screen says what plays, and how.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/platform_filter.h"
#include "record/recording.h"

namespace gourd {

// The recording does not fit the game: it was cut off, or edited. Not a
// std::exception, so that no catch-all takes it for the game's own error.
struct RecordingTrouble {
  int line = 0;
  std::string message;  // what is wrong there, without the line
  bool cutOff = false;
};

class Playback : public PlatformFilter {
 public:
  // `name` is the recording's file, as the caption names it.
  Playback(Platform& inner, const Recording& recording, std::string name = {});
  ~Playback() override;
  Playback(const Playback&) = delete;
  Playback& operator=(const Playback&) = delete;

  // The game ended itself with `status`: throws RecordingTrouble unless the
  // recording ends so here. Nothing to check after an end the playback
  // made itself (the viewer's Esc, or an end from outside that the
  // recording has), nor after one from outside now (a signal, a closed
  // window): the recording is not to blame for those.
  void ended(int status);
  bool endedByViewer() const { return endedByViewer_; }
  // The front end ended the program now (a signal, the window closed).
  bool endedFromOutside() const { return endedFromOutsideNow_; }

  double startTimeOfDay() override { return timeOfDayOf(recording_.start); }
  double timeOfDay() override;
  // The game's clock runs at the viewer's pace over the front end's.
  double elapsed() override { return gameAt(inner().elapsed()); }
  double toneLead() override { return inner().toneLead() * pace(); }
  void queueTone(double start, double seconds, double hz) override;
  void stopSound() override;
  void waitUntil(double seconds, const Screen& screen) override;
  std::optional<Key> keyBefore(double seconds, const Screen& screen, WaitKind kind) override;
  void beginWait(const Screen& screen, WaitKind kind) override;
  Key nextKey(const Screen& screen, WaitKind kind) override;
  void drew(const Screen& screen, int cells) override;

 private:
  // Runs a call of the front end's; an end from outside (a signal, a
  // closed window, a front end that failed) is noted on its way through,
  // so that it is not taken for the game's.
  template <typename Call>
  auto watched(Call call);
  // The next event, which must be of type `wanted`; an end from outside
  // ends the program here as it ended it then.
  const RecordedEvent& take(RecordedEvent::Type wanted);
  // Waits until `seconds` as a wait of `kind`, watching the viewer's keys.
  void waitWatching(double seconds, const Screen& screen, WaitKind kind);
  void viewerTyped(Key key);
  double pace() const;
  // The game's clock at a moment of the front end's, and back.
  double gameAt(double innerSeconds) const;
  double innerAt(double gameSeconds) const;
  // The viewer changed the pace: the sound still to come is queued again at it.
  void changePace(std::size_t pace, bool paused);
  void showCaption();

  // A tone on the game's clock, kept until it is over for a change of pace.
  struct Tone {
    double start;
    double seconds;
    double hz;
  };

  const Recording& recording_;
  std::size_t next_ = 0;
  bool endedByViewer_ = false;
  bool endedFromOutside_ = false;  // as the recording has it
  bool endedFromOutsideNow_ = false;
  std::string name_;
  std::size_t pace_;
  bool paused_ = false;
  // The two clocks at the last change of pace.
  double gameFrom_ = 0;
  double innerFrom_ = 0;
  std::vector<Tone> tones_;
};

}  // namespace gourd
