// A replay: the real game on the headless platform, its keys from a key
// script or its keys and clock readings from a recording, watched by a
// transcript writer and, for the exports, a footage tap.
#pragma once

#include <optional>
#include <vector>

#include "core/console_observer.h"
#include "record/footage.h"
#include "record/key_script.h"
#include "record/playback.h"
#include "record/recording.h"

namespace gourd::replay {

struct ReplayInput {
  std::vector<ScriptItem> keys;  // with no recording
  double timeOfDay = 0;          // with no recording
  std::optional<Recording> recording;
};

struct ReplayOutcome {
  int status = 0;          // the game's exit status, or 2 for a recording that does not fit
  bool outOfKeys = false;  // the key script ran out, or the recording was cut off or did not fit
  std::string reason;      // of a fatal end
  std::optional<RecordingTrouble> trouble;
};

// The exit status of a replay whose input is wrong.
inline constexpr int kInputError = 2;

// Footage longer than this (a key script's or an edited recording's waits)
// is not exported: a WAV file cannot hold much more, and the blinking
// colours alone would make casts and pictures without end.
inline constexpr double kLongestExportSeconds = 12 * 3600.0;

// Runs the game to its end or its last key. `observer` sees the console
// (it gets the last screen as "exit" or "end-of-keys"); `footage`, if
// given, is filled, its frames handed to `frames` instead if that is given.
ReplayOutcome runReplay(const ReplayInput& input, ConsoleObserver& observer, Footage* footage,
                        FrameSink* frames = nullptr);

// How long the input makes the game last at the least: the last key's or
// event's time (the sound after it aside).
double inputSeconds(const ReplayInput& input);

}  // namespace gourd::replay
