// A game on the headless console for tests: keys from a key script, every
// screen, tone and tune recorded, rows readable as UTF-8 and colour digits.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "frontends/headless/headless_platform.h"
#include "game/core/game.h"

namespace gourd::testkit {

struct ScreenShot {
  std::string at;
  double t = 0;
  Screen screen;
};

struct ToneCall {
  double t = 0;
  double hz = 0;
  double ticks = 0;
};

struct MusicCall {
  double t = 0;
  std::string text;
};

class Recorder : public ConsoleObserver {
 public:
  void screen(std::string_view at, double t, const Screen& screen) override;
  void tone(double t, double hz, double ticks) override;
  void music(double t, std::string_view text) override;

  std::vector<ScreenShot> screens;
  std::vector<ToneCall> tones;
  std::vector<MusicCall> tunes;
  // Called after a tone or a tune is recorded, to look at the game while it sounds.
  std::function<void(const ToneCall&)> afterTone;
  std::function<void()> afterMusic;
};

// How a run ended.
struct Outcome {
  bool returned = false;      // the procedure came back
  bool outOfKeys = false;     // it waited for a key the script did not have
  std::optional<int> status;  // it ended the program with this status
};

class HeadlessGame {
 public:
  // `keys` is a key script as the replay tool reads it.
  explicit HeadlessGame(std::string_view keys = "", double timeOfDay = headless::HeadlessPlatform::kNoon);

  Outcome run(const std::function<void(Game&)>& procedure);

  // Hooks that see the game at every tone and tune.
  std::function<void(const Game&, const ToneCall&)> onTone;
  std::function<void(const Game&)> onMusic;

  const Screen& screen() const { return console.screen(); }
  // Row `row` of a screen as UTF-8, and its colours as base-32 digits.
  static std::string text(const Screen& screen, int row);
  static std::string colours(const Screen& screen, int row);
  std::string text(int row) const { return text(screen(), row); }
  std::string colours(int row) const { return colours(screen(), row); }

  // What tune `n` put on the speaker's timeline: its notes and rests (hz 0)
  // in turn, as queued before anything later could cut them; empty for a
  // tune that was not played.
  std::vector<headless::QueuedTone> tuneSound(std::size_t n) const;

  Recorder recorder;
  headless::HeadlessPlatform platform;
  Console console;
  Game game;

 private:
  // Ends the sound of the tune played last, if any, at the next tone or tune.
  void soundEvent(bool tune);

  std::vector<std::vector<headless::QueuedTone>> tuneSounds_;
  std::optional<std::size_t> openTune_;  // where on the timeline the last tune's sound starts
};

// The code page 437 text of a UTF-8 string (for comparing with game state).
std::string cp437(std::string_view utf8);

}  // namespace gourd::testkit
