// A platform without terminal or audio: keys come from a script, time is
// virtual and moves only with sound and with the script's waits, and what
// happens is reported to an observer. Tests and the replay tool run on it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"

namespace gourd {

// One item of a key script: a key press, or time passing before the next key.
struct ScriptItem {
  enum class Type { key, wait };
  Type type = Type::key;
  Key key;
  double seconds = 0;

  static ScriptItem press(Key k) { return {Type::key, k, 0}; }
  static ScriptItem pause(double s) { return {Type::wait, {}, s}; }
};

// Thrown when the game waits for a key and the script has none left.
struct EndOfKeys {};

class HeadlessObserver {
 public:
  virtual ~HeadlessObserver() = default;
  // `at` is "waitKey", "readLine", "clearScreen", "end-of-keys" or "exit".
  virtual void screen(std::string_view /*at*/, double /*t*/, const Screen&) {}
  virtual void tone(double /*t*/, double /*hz*/, double /*ticks*/) {}
  virtual void music(double /*t*/, std::string_view /*text*/) {}
};

struct QueuedTone {
  double start = 0;
  double seconds = 0;
  double hz = 0;
};

class HeadlessPlatform : public Platform {
 public:
  static constexpr double kNoon = 43200.0;

  explicit HeadlessPlatform(std::vector<ScriptItem> script, double startTimeOfDay = kNoon,
                            HeadlessObserver* observer = nullptr);

  // Reports the screen of the end ("exit" or "end-of-keys").
  void reportEnd(std::string_view at, const Screen& screen);
  void setReportClears(bool on) { reportClears_ = on; }

  double startTimeOfDay() override { return startTimeOfDay_; }
  double elapsed() override { return elapsed_; }
  void waitUntil(double seconds, const Screen& screen) override;
  void queueTone(double start, double seconds, double hz) override;
  void stopSound() override;
  void beginWait(const Screen& screen, WaitKind kind) override;
  Key nextKey(const Screen& screen, WaitKind kind) override;
  void drew(const Screen&, int) override {}
  void beep() override { ++beeps_; }
  void aboutToClear(const Screen& screen) override;
  void toneCalled(double hz, double ticks) override;
  void musicCalled(std::string_view text) override;

  const std::vector<QueuedTone>& timeline() const { return timeline_; }
  int beeps() const { return beeps_; }
  int keyWaits() const { return keyWaits_; }
  std::size_t keysLeft() const;

 private:
  void applyWaits();
  [[noreturn]] void outOfKeys(const Screen& screen);

  std::vector<ScriptItem> script_;
  std::size_t next_ = 0;
  double startTimeOfDay_;
  double elapsed_ = 0;
  HeadlessObserver* observer_;
  HeadlessObserver silent_;
  bool reportClears_ = false;
  std::vector<QueuedTone> timeline_;
  int beeps_ = 0;
  int keyWaits_ = 0;
};

}  // namespace gourd
