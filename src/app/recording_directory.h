// Where `--serve --record-dir DIR` writes its games: a new file for each,
// game-1.rec, game-2.rec and so on, each name taken only if no file has it
// (so that no game writes over another's, nor over those of an earlier
// server), whatever thread its game plays on.
#pragma once

#include <atomic>
#include <fstream>
#include <memory>
#include <string>

namespace gourd::app {

class RecordingDirectory {
 public:
  // The directory, if it is one that can be written in; otherwise one
  // sentence in `error`.
  static std::unique_ptr<RecordingDirectory> open(const std::string& path, std::string& error);

  // Opens the next free file on `out`; false if none could be made.
  bool next(std::ofstream& out);

  explicit RecordingDirectory(std::string path) : path_(std::move(path)) {}

 private:
  std::string path_;
  std::atomic<long> counter_{0};
};

}  // namespace gourd::app
