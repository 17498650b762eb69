// Writing the cast's header and its output events.
#include "tools/replay/cast_export.h"

#include <cmath>
#include <cstdint>

#include "record/transcript.h"
#include "tools/replay/terminal_paint.h"

namespace gourd::replay {

namespace {

bool blinks(const Screen& screen) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int column = 1; column <= Screen::kColumns; ++column)
      if (screen.at(row, column).colour >= 16) return true;
  return false;
}

void event(std::ostream& out, double t, const std::string& data) {
  out << '[' << jsonNumber(t) << R"(, "o", )" << jsonString(data) << "]\n";
}

}  // namespace

void writeCast(std::ostream& out, const Footage& footage) {
  out << R"({"version": 2, "width": )" << Screen::kColumns << R"(, "height": )" << Screen::kRows
      << R"(, "title": "gourd-feud", "env": {"TERM": "xterm-256color"}})" << "\n";
  TerminalPainter painter;
  const auto& frames = footage.frames;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    const Frame& frame = frames[i];
    const double until = i + 1 < frames.size() ? frames[i + 1].t : footage.end;
    event(out, frame.t, painter.paint(frame.screen, blinkShownAt(frame.t), frame.cursorShown));
    if (!blinks(frame.screen)) continue;
    for (auto step = static_cast<std::int64_t>(std::floor(frame.t / kBlinkPhaseSeconds)) + 1;; ++step) {
      const double phase = static_cast<double>(step) * kBlinkPhaseSeconds;
      if (phase >= until) break;
      const std::string change = painter.paint(frame.screen, blinkShownAt(phase), frame.cursorShown);
      if (!change.empty()) event(out, phase, change);
    }
  }
  // The terminal as a program leaves it, once the sound is over too.
  event(out, footage.length(), "\x1b[0m\x1b[?25h");
}

}  // namespace gourd::replay
