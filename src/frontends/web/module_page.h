// The page's JavaScript as the local game's page, in the browser's build:
// records go to it as they are made, and the game waits for its messages
// by giving the browser back its thread (the waits are asynchronous
// underneath), so the page is never called into while the game waits.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "frontends/web/local_backend.h"
#include "record/recording_writer.h"

namespace gourd::web {

class ModulePage : public LocalPage {
 public:
  // A game that keeps the thread longer than this without a wait still
  // gives it back, so that the page can draw and take keys.
  static constexpr double kMostBusySeconds = 0.05;

  void send(std::string_view records) override;
  bool receive(double seconds, std::string& message) override;
  bool closed() override;

 private:
  double lastWait_ = 0;  // on the page's clock, in seconds
};

// What the page asks the game to play back, if anything: the recording's
// text and the name of its file.
struct PageRecording {
  // The page cuts a longer name to this many characters and "...", so that
  // what it and the game say of the file stays short.
  static constexpr std::size_t kMostName = 200;
  std::string text;
  std::string name;
};
std::optional<PageRecording> recordingToPlay();

// The game is over, with this exit status: the page closes it.
void tellGameOver(int status);

// A recording written as the game goes, its lines handed to the page,
// which keeps them for the player to save, up to the most a recording may
// hold.
class PageRecordingWriter : public RecordingWriter {
 public:
  bool write(std::string_view lines) override;
  bool close() override { return failure_.empty(); }
  const std::string& failure() const override { return failure_; }

 private:
  std::string failure_;
};

}  // namespace gourd::web
