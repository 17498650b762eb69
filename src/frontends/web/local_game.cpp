// A local game from its hello to its game-over.
#include "frontends/web/local_game.h"

#include <string>

#include "core/program_end.h"
#include "frontends/live/audio_timeline.h"
#include "frontends/live/live_platform.h"
#include "frontends/web/server_records.h"

namespace gourd::web {

int playLocalGame(LocalPage& page, std::string_view hello, const std::function<void(Platform&)>& game,
                  std::optional<double> startTimeOfDay) {
  LocalBackend backend(page);
  std::optional<ProgramEnd> end;
  {
    live::AudioTimeline audio(backend);
    backend.setTimeline(audio);
    live::LivePlatform platform(backend, audio, startTimeOfDay.value_or(live::timeOfDayNow()));
    backend.send(hello);
    end = runProgram([&] { game(platform); });
  }
  const int status = end ? end->status : kExitQuit;
  std::string over;
  if (end && !end->reason.empty()) appendNotice(over, Notice::gameEnded, end->reason);
  appendGameOver(over, status);
  if (!page.closed()) backend.send(over);
  return status;
}

}  // namespace gourd::web
