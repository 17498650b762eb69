// The run every real-time front end shares: the sound, the front end's
// backend over it, the live platform over both, and the program's body on
// that platform until the program ends.
#pragma once

#include <functional>
#include <optional>

#include "core/platform.h"
#include "core/program_end.h"
#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"

namespace gourd::live {

// The program, on the platform it is handed (it puts its console there,
// with a recorder or a playback between them when asked).
using ProgramBody = std::function<void(Platform&)>;
// Makes the front end's backend, once the sound is there; the backend is
// the front end's to keep, and outlives the run.
using BackendMaker = std::function<Backend&(AudioTimeline&)>;

struct LiveSetup {
  // Tones go here instead of to a sound device (a browser plays them).
  ToneSink* sink = nullptr;
  // The sound's level, from 0 (mute) to 1 (full).
  double volume = 1;
  // The time of day at the start, when not now (a test, a server's fixed start).
  std::optional<double> startTimeOfDay;
};

// Runs `body` on a live platform over the backend `makeBackend` makes and
// returns what ended it, as runProgram does; the sound ends with it.
std::optional<ProgramEnd> runLive(const LiveSetup& setup, const BackendMaker& makeBackend, const ProgramBody& body);

}  // namespace gourd::live
