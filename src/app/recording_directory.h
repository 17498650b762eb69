// Where `--serve --record-dir DIR` writes its games: a new file for each,
// game-1.rec, game-2.rec and so on, each name taken only if no file has it
// (so that no game writes over another's, nor over those of an earlier
// server), whatever thread its game plays on.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "record/recording_file.h"

namespace gourd::app {

class RecordingDirectory {
 public:
  // The directory, made if it is missing (its parent must be there), if it
  // can be written in; otherwise nothing and one sentence in `error`.
  static std::unique_ptr<RecordingDirectory> open(const std::string& path, std::string& error);

  // A new file for the next game; nothing, and one sentence in `error`, if
  // none could be made.
  std::unique_ptr<RecordingFile> next(std::string& error);

  explicit RecordingDirectory(std::string path) : path_(std::move(path)) {}

 private:
  std::string path_;
  std::atomic<long> counter_{0};
};

}  // namespace gourd::app
