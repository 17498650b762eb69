// A platform without terminal or audio: keys come from a script, and time is
// virtual and moves only with sound and with the script's waits. Tests and
// the replay tool run on it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "core/platform.h"
#include "core/program_end.h"
#include "record/key_script.h"

namespace gourd::headless {

// Thrown when the game waits for a key and the script has none left.
struct EndOfKeys {};

struct QueuedTone {
  double start = 0;
  double seconds = 0;
  double hz = 0;
};

class HeadlessPlatform : public Platform {
 public:
  static constexpr double kNoon = 43200.0;

  explicit HeadlessPlatform(std::vector<ScriptItem> script, double startTimeOfDay = kNoon);

  double startTimeOfDay() override { return startTimeOfDay_; }
  double elapsed() override { return elapsed_; }
  void waitUntil(double seconds, const Screen& screen) override;
  void queueTone(double start, double seconds, double hz) override;
  void stopSound() override;
  void beginWait(const Screen& screen, WaitKind kind) override;
  Key nextKey(const Screen& screen, WaitKind kind) override;
  void drew(const Screen&, int) override {}
  void beep() override { ++beeps_; }

  const std::vector<QueuedTone>& timeline() const { return timeline_; }
  int beeps() const { return beeps_; }
  int keyWaits() const { return keyWaits_; }
  std::size_t keysLeft() const;

 private:
  void applyWaits();

  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;
  double startTimeOfDay_;
  double elapsed_ = 0;
  std::vector<QueuedTone> timeline_;
  int beeps_ = 0;
  int keyWaits_ = 0;
};

// How a run on the headless platform ended.
struct RunEnd {
  std::optional<ProgramEnd> end;  // nothing when the body returned or ran out of keys
  bool outOfKeys = false;         // the game waited for a key the script did not have
};

// Runs `body` until it returns, ends the program or runs out of keys.
RunEnd runScript(const std::function<void()>& body);

}  // namespace gourd::headless
