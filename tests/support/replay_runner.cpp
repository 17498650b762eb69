// Running gourd-replay through a pipe.
#include "support/replay_runner.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace gourd::testkit {

// Runs the replay program through a shell, splits its standard output into lines and reports its
// exit status; runReplay first puts the keys into a temporary file and removes it afterwards.
ReplayRun runReplayFile(const std::string& keyFile, const std::string& arguments) {
  const std::string command = std::string(GOURD_REPLAY) + " --keys " + keyFile + " " + arguments + " 2>/dev/null";
  ReplayRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::string line;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    for (std::size_t i = 0; i < n; ++i) {
      // A line may span two reads, so `line` lives outside the loop and is stored when its newline
      // comes.
      if (buffer[i] == '\n') {
        run.lines.push_back(std::move(line));
        line.clear();
      } else {
        line += buffer[i];
      }
    }
  }
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

ReplayRun runReplay(const std::string& keys, const std::string& arguments) {
  static int calls = 0;
  const std::string keyFile =
      ::testing::TempDir() + "replay_keys_" + std::to_string(getpid()) + "_" + std::to_string(++calls) + ".txt";
  // The unnamed stream closes at the end of this statement, so the keys are on file before the
  // program starts.
  std::ofstream(keyFile, std::ios::binary) << keys;
  ReplayRun run = runReplayFile(keyFile, arguments);
  std::remove(keyFile.c_str());
  return run;
}

}  // namespace gourd::testkit
