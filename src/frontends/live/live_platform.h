// The console's platform for every real-time front end: time and tones on
// the audio timeline (the sound card's samples pace everything), the time
// of day, the display's pace of printing, a frame at most every 1/60 s, the
// blink phase, and the keyboard buffer's policy; the front end's backend
// only shows, takes keys and beeps.
//
// Pictures go with their sound: the screen drawn before a tone is shown as
// that tone reaches the output, and what is drawn while sound is queued is
// held until the sound queued before it has been heard (the moment the
// next tone starts); what is drawn while the sound plays its last is shown
// as the moment it was drawn is heard, and in silence at once. A picture that lasts a frame or more is always shown; a
// shorter one only when a frame has passed since the last. While the game waits for a key, the screen is shown as soon
// as the pictures before it have.
#pragma once

#include <chrono>
#include <deque>
#include <limits>

#include "core/platform.h"
#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"
#include "frontends/live/key_queue.h"
#include "frontends/live/print_pacer.h"
#include "frontends/live/time_source.h"

namespace gourd::live {

class LivePlatform : public Platform {
 public:
  // The display takes a frame at most this often while the game draws.
  static constexpr double kFrameSeconds = 1.0 / 60.0;

  // The wall clock (pace of printing, frames, blinking) reads `time`.
  LivePlatform(Backend& backend, AudioTimeline& audio, TimeSource& time = steadyTime());
  // With the time of day at the start given, as a test or a replay needs.
  LivePlatform(Backend& backend, AudioTimeline& audio, double startTimeOfDay, TimeSource& time = steadyTime());

  double startTimeOfDay() override { return startTimeOfDay_; }
  double elapsed() override { return audio_.elapsed(); }
  double toneLead() override { return audio_.toneLead(); }
  void waitUntil(double seconds, const Screen& screen) override;
  std::optional<Key> keyBefore(double seconds, const Screen& screen, WaitKind kind) override;
  void queueTone(double start, double seconds, double hz) override;
  void stopSound() override;
  void beginWait(const Screen& screen, WaitKind kind) override;
  Key nextKey(const Screen& screen, WaitKind kind) override;
  void drew(const Screen& screen, int cells) override;
  void beep() override { backend_.beep(); }
  void caption(std::string_view text) override { backend_.caption(text); }

 private:
  // A screen kept to be shown when the console's clock, as heard, reaches `due`.
  struct Picture {
    double due;
    Screen screen;
  };
  enum class Pace { frames, atOnce };

  double wallSeconds() const;
  // The moment on the console's clock whose sound reaches the output now.
  double heard();
  bool blinkShown() const;
  double untilBlinkChange() const;
  // The console's screen changed (or its cursor): when it may be shown.
  void changed(const Screen& screen);
  // A key wait: the screen no longer waits for the end of the sound.
  void releaseForKeys(const Screen& screen);
  // Shows the pictures whose time has come and the console's screen when
  // it may be shown; true if anything was shown.
  bool showDue(Pace pace);
  // Seconds until showDue() may have something to show.
  double untilDue(Pace pace);
  // Shows `screen` now (or, while it cannot be shown, waits until it can).
  void present(const Screen& screen);
  void service(double seconds);
  // One step of every wait: service for up to `seconds`, then repaint if
  // the display lost what it showed or the blink phase changed.
  void serviceThenRepaint(double seconds);

  Backend& backend_;
  AudioTimeline& audio_;
  TimeSource& time_;
  KeyQueue keys_;
  PrintPacer pacer_;
  std::chrono::steady_clock::time_point start_;
  double startTimeOfDay_;
  bool lineActive_ = false;  // a line is being read: the cursor shows

  const Screen* live_ = nullptr;  // the console's screen
  bool liveChanged_ = false;      // since it was last shown or kept
  double liveChangedAt_ = 0;
  double liveDue_ = 0;
  std::deque<Picture> pictures_;                                // in the order of their tones
  double soundEnd_ = -std::numeric_limits<double>::infinity();  // of the sound queued, on the console's clock
  double holdUntil_ = 0;                                        // what is drawn now is not shown before this
  Screen shown_;                                                // what the display shows
  bool presented_ = false;
  // When the display may take its next frame, on the wall clock and on the
  // console's clock as heard.
  double nextFrame_ = -std::numeric_limits<double>::infinity();
  double nextFrameHeard_ = -std::numeric_limits<double>::infinity();
};

// The local time of day now, in seconds since midnight.
double timeOfDayNow();

}  // namespace gourd::live
