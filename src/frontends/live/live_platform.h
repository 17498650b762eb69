// The console's platform for every real-time front end: time and tones on
// the audio timeline (the sound card's samples pace everything), the time
// of day, the display's pace of printing, a frame at most every 1/60 s, the
// blink phase, and the keyboard buffer's policy; the front end's backend
// only shows, takes keys and beeps.
#pragma once

#include <chrono>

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
  // Colours 16 to 31 are shown and hidden for half of this each.
  static constexpr double kBlinkSeconds = 0.5;

  // The wall clock (pace of printing, frames, blinking) reads `time`.
  LivePlatform(Backend& backend, AudioTimeline& audio, TimeSource& time = steadyTime());
  // With the time of day at the start given, as a test or a replay needs.
  LivePlatform(Backend& backend, AudioTimeline& audio, double startTimeOfDay, TimeSource& time = steadyTime());

  double startTimeOfDay() override { return startTimeOfDay_; }
  double elapsed() override { return audio_.elapsed(); }
  double toneLead() override { return audio_.toneLead(); }
  void waitUntil(double seconds, const Screen& screen) override;
  std::optional<Key> keyBefore(double seconds, const Screen& screen, WaitKind kind) override;
  void queueTone(double start, double seconds, double hz) override { audio_.queueTone(start, seconds, hz); }
  void stopSound() override { audio_.stopSound(); }
  void beginWait(const Screen& screen, WaitKind kind) override;
  Key nextKey(const Screen& screen, WaitKind kind) override;
  void drew(const Screen& screen, int cells) override;
  void beep() override { backend_.beep(); }

 private:
  double wallSeconds() const;
  bool blinkShown() const;
  double untilBlinkChange(const Screen& screen) const;
  // Shows the screen now (or, while it cannot be shown, waits until it can).
  void present(const Screen& screen);
  void service(double seconds);

  Backend& backend_;
  AudioTimeline& audio_;
  TimeSource& time_;
  KeyQueue keys_;
  PrintPacer pacer_;
  std::chrono::steady_clock::time_point start_;
  double startTimeOfDay_;
  double lastPresent_ = -1;
  bool lineActive_ = false;  // a line is being read: the cursor shows
};

// The local time of day now, in seconds since midnight.
double timeOfDayNow();

}  // namespace gourd::live
