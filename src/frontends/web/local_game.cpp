// A local game from its hello to its game-over.
#include "frontends/web/local_game.h"

#include <string>

#include "core/program_end.h"
#include "frontends/live/run_live.h"
#include "frontends/web/server_records.h"

namespace gourd::web {

int playLocalGame(LocalPage& page, std::string_view hello, const std::function<void(Platform&)>& game,
                  std::optional<double> startTimeOfDay) {
  LocalBackend backend(page);
  const live::LiveSetup setup{&backend, 1, startTimeOfDay};
  const std::optional<ProgramEnd> end = live::runLive(
      setup,
      [&](live::AudioTimeline& audio) -> live::Backend& {
        // Set before the backend is returned: screens and beeps take their time from this
        // timeline, and would be stamped 0 without it.
        backend.setTimeline(audio);
        backend.send(hello);
        return backend;
      },
      game);
  // No ProgramEnd counts as a quit, and then no notice is sent.
  const int status = end ? end->status : kExitQuit;
  std::string over;
  if (end && !end->reason.empty()) appendNotice(over, Notice::gameEnded, end->reason);
  appendGameOver(over, status);
  // Goes out behind any records still queued in the outbox; a page that has let the game go gets
  // neither notice nor game-over.
  if (!page.closed()) backend.send(over);
  return status;
}

}  // namespace gourd::web
