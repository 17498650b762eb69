// The game in the browser's page (the browser's build): the page's script
// starts it, it plays on the local backend, and what it takes is written
// down as a recording the page keeps for the player to save; or the page
// hands it a recording to play back instead.
#include <optional>
#include <string>

#include "app/game_session.h"
#include "core/printable.h"
#include "core/program_end.h"
#include "frontends/web/local_game.h"
#include "frontends/web/module_page.h"
#include "frontends/web/page_hello.h"
#include "record/recording.h"

namespace {

constexpr std::string_view kVersion = GOURD_VERSION;
constexpr int kRecordingRefused = 2;

}  // namespace

int main() {
  gourd::web::ModulePage page;
  gourd::web::PageRecordingWriter recording;
  gourd::app::SessionPlan plan;
  std::optional<gourd::Recording> toPlay;
  std::string refusal;
  if (const auto asked = gourd::web::recordingToPlay()) {
    gourd::RecordingError error;
    toPlay = gourd::parseRecording(asked->text, kVersion, &error);
    if (toPlay) {
      plan.play = &*toPlay;
      plan.playName = asked->name;
    } else {
      refusal = gourd::recordingErrorSentenceNaming(gourd::printable(asked->name), error);
    }
  } else {
    plan.recordTo = &recording;
    // The page keeps what it has; the game goes on unrecorded.
    plan.recordingFailed = [](const std::string&) {};
  }
  const int status = gourd::web::playLocalGame(page, gourd::web::pageHello(), [&](gourd::Platform& platform) {
    if (!refusal.empty()) throw gourd::ProgramEnd{kRecordingRefused, refusal};
    gourd::app::runSession(platform, plan);
    if (plan.play) throw gourd::ProgramEnd{gourd::kExitQuit, "The recording has ended."};
  });
  gourd::web::tellGameOver(status);
  return status;
}
