// The game as the program runs it on a front end's platform: plainly,
// with a recorder writing down what it takes, or played back from a
// recording. Every front end hands over its platform the same way, so
// each gets recording and playback from this one call.
#pragma once

#include <string>

#include "core/platform.h"
#include "record/recorder.h"
#include "record/recording.h"
#include "record/recording_writer.h"

namespace gourd::app {

struct SessionPlan {
  RecordingWriter* recordTo = nullptr;  // a recording of the game goes here
  // Given, it hears why the recording could no longer be written, and the
  // game goes on; without it the game ends at once with status 2 and that
  // sentence.
  Recorder::FailureNotice recordingFailed;
  const Recording* play = nullptr;  // this recording is played back
  std::string playName;             // the recording's file, for what is said of it
};

// Runs the game until the program ends. A playback returns at its end (or
// the viewer's Esc); one that does not fit its game ends the program with
// status 2 and one sentence naming the line. A recording is closed at the
// end, and one that could not be kept whole ends the program with status
// 2 and one sentence, unless the plan hears of it.
void runSession(Platform& platform, const SessionPlan& plan);

}  // namespace gourd::app
