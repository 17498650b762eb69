// What both web backends share, the server's and the page's own game's:
// the page is told what the console shows and sounds as records (screens
// as changed cells, tones as the silent timeline hands them over, beeps
// that are not too close together), each time on the timeline's clock,
// queued in an outbox that each backend hands over its own way.
#pragma once

#include <string>

#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"
#include "frontends/web/server_records.h"

namespace gourd::web {

class PageBackend : public live::Backend, public live::ToneSink {
 public:
  // Beeps closer together than this are one beep.
  static constexpr double kBeepSeconds = 0.1;

  // The clock of the records: set once the platform's timeline exists.
  void setTimeline(live::AudioTimeline& audio) { audio_ = &audio; }

  bool present(const Screen& screen, bool blinkShown, bool cursorShown) override;
  bool stale() const override { return false; }
  void beep() override;

  void tone(double start, double seconds, double hz) override;
  void stop(double at) override;

 protected:
  // The records not yet handed over, oldest first.
  std::string outbox_;

 private:
  double now() const;

  live::AudioTimeline* audio_ = nullptr;
  ScreenEncoder encoder_;
  double lastBeep_ = -1;
};

}  // namespace gourd::web
