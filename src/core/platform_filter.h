// A platform that stands between another platform and the console and
// passes every call on: the recorder, the playback and the footage tap are
// filters that override only what they watch or change.
#pragma once

#include "core/platform.h"

namespace gourd {

class PlatformFilter : public Platform {
 public:
  explicit PlatformFilter(Platform& inner) : inner_(inner) {}

  double startTimeOfDay() override { return inner_.startTimeOfDay(); }
  double elapsed() override { return inner_.elapsed(); }
  double timeOfDay() override { return inner_.timeOfDay(); }
  double toneLead() override { return inner_.toneLead(); }
  void waitUntil(double seconds, const Screen& screen) override { inner_.waitUntil(seconds, screen); }
  std::optional<Key> keyBefore(double seconds, const Screen& screen, WaitKind kind) override {
    return inner_.keyBefore(seconds, screen, kind);
  }
  void queueTone(double start, double seconds, double hz) override { inner_.queueTone(start, seconds, hz); }
  void stopSound() override { inner_.stopSound(); }
  void beginWait(const Screen& screen, WaitKind kind) override { inner_.beginWait(screen, kind); }
  Key nextKey(const Screen& screen, WaitKind kind) override { return inner_.nextKey(screen, kind); }
  void drew(const Screen& screen, int cells) override { inner_.drew(screen, cells); }
  void beep() override { inner_.beep(); }
  void caption(std::string_view text) override { inner_.caption(text); }

 protected:
  Platform& inner() { return inner_; }

 private:
  Platform& inner_;
};

}  // namespace gourd
