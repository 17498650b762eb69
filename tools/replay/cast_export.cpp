// Writing the cast's header and its output events.
#include "tools/replay/cast_export.h"

#include "record/transcript.h"
#include "tools/replay/looks.h"

namespace gourd::replay {

namespace {

void event(std::ostream& out, double t, const std::string& data) {
  out << '[' << jsonNumber(t) << R"(, "o", )" << jsonString(data) << "]\n";
}

}  // namespace

CastWriter::CastWriter(std::ostream& out) : out_(out) {
  out_ << R"({"version": 2, "width": )" << Screen::kColumns << R"(, "height": )" << Screen::kRows
       << R"(, "title": "gourd-feud", "env": {"TERM": "xterm-256color"}})"
       << "\n";
}

void CastWriter::frame(const Frame& frame, double until) {
  looksOf(frame, until, [&](const Look& look) {
    const std::string change = painter_.paint(look.frame->screen, look.blinkShown, look.frame->cursorShown);
    if (!change.empty()) event(out_, look.t, change);
  });
}

// The terminal as a program leaves it, once the sound is over too.
void CastWriter::finish(double length) { event(out_, length, "\x1b[0m\x1b[?25h"); }

void writeCast(std::ostream& out, const Footage& footage) {
  CastWriter writer(out);
  handOn(footage, writer);
  writer.finish(footage.length());
}

}  // namespace gourd::replay
