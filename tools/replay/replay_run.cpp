// Setting up a replay's platforms and running it.
#include "tools/replay/replay_run.h"

#include <algorithm>
#include <memory>

#include "core/console.h"
#include "frontends/headless/headless_platform.h"
#include "game/flow/game_flow.h"

namespace gourd::replay {

// Input with a recording is measured by its latest event, and its `keys` are ignored. A script
// lasts the sum of its waits, as keys take no time: waits of 2 and 3 seconds give 5. Empty input
// gives 0.
double inputSeconds(const ReplayInput& input) {
  double seconds = 0;
  if (input.recording) {
    // Times never go back; a clock reading has none.
    for (const RecordedEvent& event : input.recording->events) seconds = std::max(seconds, event.seconds);
    return seconds;
  }
  for (const ScriptItem& item : input.keys)
    if (item.type == ScriptItem::Type::wait) seconds += item.seconds;
  return seconds;
}

ReplayOutcome runReplay(const ReplayInput& input, ConsoleObserver& observer, Footage* footage, FrameSink* frames) {
  const bool recorded = input.recording.has_value();
  headless::HeadlessPlatform headless(recorded ? std::vector<ScriptItem>{} : input.keys,
                                      recorded ? timeOfDayOf(input.recording->start) : input.timeOfDay);
  // Declared out here, and before the console, because `platform` may point into either optional:
  // both must outlive the ifs below and the console that uses them.
  std::optional<Playback> playback;
  Platform* platform = &headless;
  if (recorded) platform = &playback.emplace(headless, *input.recording);
  std::optional<FootageTap> tap;
  if (footage) platform = &tap.emplace(*platform, *footage, frames);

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
    // Replaces the whole outcome, so nothing set before the throw survives; the `true` makes the
    // last screen "end-of-keys".
    outcome = {kInputError, true, {}, trouble};
  }
  // Reached after a caught RecordingTrouble too, so observer and tap get the last screen either
  // way.
  observer.screen(outcome.outOfKeys ? "end-of-keys" : "exit", console.elapsed(), console.screen());
  if (tap) tap->finish(console.screen());
  return outcome;
}

}  // namespace gourd::replay
