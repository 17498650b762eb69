// Runs the gourd-replay program for tests and hands back its transcript.
#pragma once

#include <string>
#include <vector>

namespace gourd::testkit {

struct ReplayRun {
  int status = -1;                 // the exit status, -1 if it did not exit
  std::vector<std::string> lines;  // the transcript, one record a line
};

// `arguments` go to gourd-replay as they stand; `keys` is written to a
// temporary key script that is passed with --keys.
ReplayRun runReplay(const std::string& keys, const std::string& arguments = "");
// The same with a key script file of the test suite.
ReplayRun runReplayFile(const std::string& keyFile, const std::string& arguments = "");

}  // namespace gourd::testkit
