// Writing the cast's header and its output events.
#include "tools/replay/cast_export.h"

#include "record/transcript.h"
#include "tools/replay/looks.h"
#include "tools/replay/terminal_paint.h"

namespace gourd::replay {

namespace {

void event(std::ostream& out, double t, const std::string& data) {
  out << '[' << jsonNumber(t) << R"(, "o", )" << jsonString(data) << "]\n";
}

}  // namespace

void writeCast(std::ostream& out, const Footage& footage) {
  out << R"({"version": 2, "width": )" << Screen::kColumns << R"(, "height": )" << Screen::kRows
      << R"(, "title": "gourd-feud", "env": {"TERM": "xterm-256color"}})"
      << "\n";
  TerminalPainter painter;
  for (const Look& look : looks(footage)) {
    const std::string change = painter.paint(look.frame->screen, look.blinkShown, look.frame->cursorShown);
    if (!change.empty()) event(out, look.t, change);
  }
  // The terminal as a program leaves it, once the sound is over too.
  event(out, footage.length(), "\x1b[0m\x1b[?25h");
}

}  // namespace gourd::replay
