// Putting the recorder or the playback between the platform and the console.
#include "app/game_session.h"

#include "core/console.h"
#include "core/program_end.h"
#include "game/flow/game_flow.h"
#include "record/playback.h"
#include "record/recorder.h"

namespace gourd::app {

namespace {

constexpr std::string_view kVersion = GOURD_VERSION;
constexpr int kRecordingDoesNotFit = 2;

void play(Platform& platform) {
  Console console(platform);
  Game game{console, {}};
  runGame(game);
}

void record(Platform& platform, std::ostream& out) {
  Recorder recorder(platform, out, kVersion);
  recorder.record([&] { play(recorder); });
}

void playBack(Platform& platform, const Recording& recording, const std::string& name) {
  Playback playback(platform, recording);
  try {
    if (const auto end = runProgram([&] { play(playback); })) playback.ended(end->status);
  } catch (const RecordingTrouble& trouble) {
    throw ProgramEnd{kRecordingDoesNotFit,
                     name + ", line " + std::to_string(trouble.line) + ": " + trouble.message + "."};
  }
}

}  // namespace

void runSession(Platform& platform, const SessionPlan& plan) {
  if (plan.play) {
    playBack(platform, *plan.play, plan.playName);
  } else if (plan.recordTo) {
    record(platform, *plan.recordTo);
  } else {
    play(platform);
  }
}

}  // namespace gourd::app
