// The shared run of the real-time front ends.
#include "frontends/live/run_live.h"

#include "frontends/live/live_platform.h"

namespace gourd::live {

std::optional<ProgramEnd> runLive(const LiveSetup& setup, const BackendMaker& makeBackend, const ProgramBody& body) {
  std::optional<AudioTimeline> audio;
  if (setup.sink) {
    audio.emplace(*setup.sink);
  } else {
    audio.emplace();
  }
  audio->setVolume(setup.volume);
  Backend& backend = makeBackend(*audio);
  LivePlatform platform(backend, *audio, setup.startTimeOfDay.value_or(timeOfDayNow()));
  // The sound ends with the timeline, as the run returns.
  return runProgram([&] { body(platform); });
}

}  // namespace gourd::live
