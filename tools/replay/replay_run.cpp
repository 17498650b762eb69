// Setting up a replay's platforms and running it.
#include "tools/replay/replay_run.h"

#include <memory>

#include "core/console.h"
#include "frontends/headless/headless_platform.h"
#include "game/flow/game_flow.h"

namespace gourd::replay {

ReplayOutcome runReplay(const ReplayInput& input, ConsoleObserver& observer, Footage* footage) {
  const bool recorded = input.recording.has_value();
  headless::HeadlessPlatform headless(recorded ? std::vector<ScriptItem>{} : input.keys,
                                      recorded ? timeOfDayOf(input.recording->start) : input.timeOfDay);
  std::optional<Playback> playback;
  Platform* platform = &headless;
  if (recorded) platform = &playback.emplace(headless, *input.recording);
  std::optional<FootageTap> tap;
  if (footage) platform = &tap.emplace(*platform, *footage);

  Console console(*platform);
  console.setObserver(&observer);
  Game game{console, {}};
  ReplayOutcome outcome;
  try {
    const headless::RunEnd run = headless::runScript([&] { runGame(game); });
    outcome.outOfKeys = run.outOfKeys;
    if (run.end) {
      if (playback) playback->ended(run.end->status);
      outcome.status = run.end->status;
      outcome.reason = run.end->reason;
    }
  } catch (const RecordingTrouble& trouble) {
    outcome = {kInputError, true, {}, trouble};
  }
  observer.screen(outcome.outOfKeys ? "end-of-keys" : "exit", console.elapsed(), console.screen());
  if (tap) tap->finish(console.screen());
  return outcome;
}

}  // namespace gourd::replay
