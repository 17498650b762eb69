// The game as the program runs it on a front end's platform: plainly,
// with a recorder writing down what it takes, or played back from a
// recording. Every front end hands over its platform the same way, so
// each gets recording and playback from this one call.
#pragma once

#include <ostream>
#include <string>

#include "core/platform.h"
#include "record/recording.h"

namespace gourd::app {

struct SessionPlan {
  std::ostream* recordTo = nullptr;  // a recording of the game goes here
  const Recording* play = nullptr;   // this recording is played back
  std::string playName;              // the recording's file, for what is said of it
};

// Runs the game until the program ends. A playback returns at its end (or
// the viewer's Esc); one that does not fit its game ends the program with
// status 2 and one sentence naming the line.
void runSession(Platform& platform, const SessionPlan& plan);

}  // namespace gourd::app
