// Putting the recorder or the playback between the platform and the console.
#include "app/game_session.h"

#include "core/console.h"
#include "core/program_end.h"
#include "game/flow/game_flow.h"
#include "record/playback.h"
#include "record/recorder.h"
#include "record/recording.h"

namespace gourd::app {

namespace {

// Puts a recorder, a playback or nothing between the platform and the console, then runs one game
// there. Recorder and playback are themselves handed on as the platform, so the game runs the same
// way in all three cases. A plan with both a playback and a recording plays back and records
// nothing. runProgram hands back the end of the program as a value, which gives each path the
// chance to close or tell its recording before throwing the end on.
constexpr std::string_view kVersion = GOURD_VERSION;
constexpr int kRecordingDoesNotFit = 2;

void play(Platform& platform) {
  Console console(platform);
  Game game{console, {}};
  runGame(game);
}

void record(Platform& platform, const SessionPlan& plan) {
  RecordingWriter& out = *plan.recordTo;
  const auto end = runProgram([&] {
    Recorder recorder(platform, out, kVersion, plan.recordingFailed);
    recorder.record([&] { play(recorder); });
  });
  // Read before close(), which can fail too: the notice is called below just for a failure that
  // first shows at closing.
  const bool toldAlready = !out.failure().empty();
  if (!out.close() && plan.recordingFailed && !toldAlready) plan.recordingFailed(out.failure());
  // Comes before the game's own end is thrown, so a lost recording decides the exit status.
  if (!out.failure().empty() && !plan.recordingFailed) throw ProgramEnd{kExitRecordingFailed, out.failure()};
  if (end) throw *end;
}

void playBack(Platform& platform, const Recording& recording, const std::string& name) {
  Playback playback(platform, recording, name);
  try {
    const auto end = runProgram([&] { play(playback); });
    if (!end) return;
    playback.ended(end->status);
    // The program ends as any game ended so would; a playback's own end is 0.
    if (playback.endedFromOutside()) throw *end;
  } catch (const RecordingTrouble& trouble) {
    throw ProgramEnd{kRecordingDoesNotFit, recordingErrorSentence(name, {trouble.line, trouble.message})};
  }
}

}  // namespace

void runSession(Platform& platform, const SessionPlan& plan) {
  if (plan.play) {
    playBack(platform, *plan.play, plan.playName);
  } else if (plan.recordTo) {
    record(platform, plan);
  } else {
    play(platform);
  }
}

}  // namespace gourd::app
