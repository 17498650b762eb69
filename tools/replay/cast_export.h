// Footage as an asciicast (version 2) file, the format that terminal-session
// players read: a header line for an 80 x 25 terminal, then one event a
// line, each frame's terminal painting at its time, and the blinking
// colours' changes while a frame is shown. Written frame by frame as the
// footage comes.
#pragma once

#include <ostream>

#include "record/footage.h"
#include "tools/replay/terminal_paint.h"

namespace gourd::replay {

class CastWriter : public FrameSink {
 public:
  // Writes the header at once.
  explicit CastWriter(std::ostream& out);

  void frame(const Frame& frame, double until) override;
  // The footage is over; it lasts `length` seconds.
  void finish(double length);

 private:
  std::ostream& out_;
  TerminalPainter painter_;
};

// The cast of kept footage, all at once.
void writeCast(std::ostream& out, const Footage& footage);

}  // namespace gourd::replay
