// The recorder: a platform between any front end's platform and the
// console that passes everything through and writes down, as a recording,
// every clock reading and every key the game takes, each line flushed at
// once, so that a crash or a kill loses nothing before it.
#pragma once

#include <functional>
#include <ostream>
#include <string_view>

#include "core/platform_filter.h"
#include "record/recording.h"

namespace gourd {

class Recorder : public PlatformFilter {
 public:
  // Writes the recording's first lines at once.
  Recorder(Platform& inner, std::ostream& out, std::string_view gameVersion);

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
  void write(RecordedEvent event);
  void ended(int status);
  // Runs a call of the front end's; an end from outside (or a failure of
  // the front end's) is written down on its way through.
  template <typename Call>
  auto watched(Call call);

  std::ostream& out_;
  bool closed_ = false;
};

}  // namespace gourd
