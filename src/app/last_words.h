// A recording's stop line where the program ends without unwinding to the
// recorder: a signal that no front end takes while it plays (the window
// leaves them to their defaults; the terminal takes them only while it
// holds the terminal), or a library that calls exit (the display's library
// when its connection is lost or the window is destroyed under it). The
// line says the status the program ends with: 128 + N for signal N, then
// the program ends of that signal as it would have; or exit's status.
#pragma once

#include "record/recording_file.h"

namespace gourd::app {

class LastWords {
 public:
  // For `file`, written by this thread; one at a time.
  explicit LastWords(RecordingFile& file);
  // The dispositions from before are back, and exit writes nothing.
  ~LastWords();
  LastWords(const LastWords&) = delete;
  LastWords& operator=(const LastWords&) = delete;
};

}  // namespace gourd::app
