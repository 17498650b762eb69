// The recorder: a platform between any front end's platform and the
// console that passes everything through and writes down, as a recording,
// every clock reading and every key the game takes, each line written at
// once, so that a crash or a kill loses nothing before it. When the
// recording can no longer be written, it stops, and either the game ends
// at once or it goes on unrecorded, as its owner asked.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/platform_filter.h"
#include "record/recording.h"
#include "record/recording_writer.h"

namespace gourd {

// The exit status of a game whose recording could not be written.
inline constexpr int kExitRecordingFailed = 2;

class Recorder : public PlatformFilter {
 public:
  using FailureNotice = std::function<void(const std::string& sentence)>;

  // Writes the recording's first lines at once. When a line cannot be
  // written, `failed` hears why and the game goes on unrecorded; without
  // it the game ends there, with kExitRecordingFailed and the writer's
  // sentence as its reason (unless it was ending anyway).
  Recorder(Platform& inner, RecordingWriter& out, std::string_view gameVersion, FailureNotice failed = {});

  // Runs the game (on a console on this platform) and writes down how it
  // ended itself, by its ProgramEnd or by an error, before passing that
  // on; an end from outside is written down on its way through.
  void record(const std::function<void()>& game);

  double timeOfDay() override;
  void waitUntil(double seconds, const Screen& screen) override;
  std::optional<Key> keyBefore(double seconds, const Screen& screen, WaitKind kind) override;
  void beginWait(const Screen& screen, WaitKind kind) override;
  Key nextKey(const Screen& screen, WaitKind kind) override;
  void drew(const Screen& screen, int cells) override;

 private:
  // `ending`: written on the game's way out, which a failure does not
  // change.
  void write(RecordedEvent event, bool ending = false);
  void ended(int status);
  // A line could not be written: the recording is over.
  void lost(bool ending);
  // Runs a call of the front end's; an end from outside (or a failure of
  // the front end's) is written down on its way through.
  template <typename Call>
  auto watched(Call call);

  RecordingWriter& out_;
  FailureNotice failed_;
  bool closed_ = false;
};

}  // namespace gourd
