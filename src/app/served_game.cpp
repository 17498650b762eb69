// The served game's recording, and its failures told to the server's log.
#include "app/served_game.h"

#include <memory>
#include <string>

#include "app/game_session.h"

namespace gourd::app {

namespace {

// A file that the game could not write one whole line into is not left
// behind, however the game ends.
struct DiscardIfUnused {
  RecordingFile* file;
  ~DiscardIfUnused() {
    if (file) file->discardUnused();
  }
};

}  // namespace

web::GameBody servedGame(RecordingDirectory* directory) {
  return [directory](Platform& platform, const web::GameLog& log) {
    SessionPlan plan;
    std::unique_ptr<RecordingFile> file;
    if (directory) {
      std::string error;
      file = directory->next(error);
      if (!file) log.recordingFailed(error + " The game is played unrecorded.");
    }
    plan.recordTo = file.get();
    const DiscardIfUnused unused{file.get()};
    plan.recordingFailed = [&log](const std::string& sentence) { log.recordingFailed(sentence); };
    runSession(platform, plan);
  };
}

}  // namespace gourd::app
