// Writing transcript records.
#include "record/transcript.h"

#include <cstdio>
#include <string>

#include "core/cp437.h"
#include "core/std_gaps.h"

namespace gourd {

// Turns console events into JSON records, one object to a line, on the stream given at
// construction. Screen and music text goes through cp437ToUtf8 and then jsonString, so code page
// 437 bytes come out as escaped UTF-8. Records gather in the stream's buffer, and exit, which
// writes the closing status, is the one that flushes it.
std::string jsonNumber(double value) { return shortestText(value); }

std::string jsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (b < 0x20) {
      // The escape is six characters and a terminating zero, so eight bytes hold it.
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", b);
      out += escape;
    } else {
      out += c;
    }
  }
  out += '"';
  return out;
}

void TranscriptWriter::screen(std::string_view at, double t, const Screen& screen) {
  if (at == "clearScreen" && !clears_) return;
  std::string line = R"({"event":"screen","at":)" + jsonString(at) + R"(,"t":)" + jsonNumber(t) + R"(,"text":[)";
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (row > 1) line += ',';
    line += jsonString(cp437ToUtf8(screen.rowText(row)));
  }
  line += R"(],"fg":[)";
  for (int row = 1; row <= Screen::kRows; ++row) {
    if (row > 1) line += ',';
    line += '"';
    for (int column = 1; column <= Screen::kColumns; ++column) line += colourDigit(screen.at(row, column).colour);
    line += '"';
  }
  line += R"(],"bg":)" + std::to_string(screen.background()) + R"(,"cursor":[)" + std::to_string(screen.cursorRow()) +
          ',' + std::to_string(screen.cursorColumn()) + "]}\n";
  out_ << line;
}

void TranscriptWriter::tone(double t, double hz, double ticks) {
  if (!tones_) return;
  out_ << R"({"event":"tone","t":)" << jsonNumber(t) << R"(,"hz":)" << jsonNumber(hz) << R"(,"ticks":)"
       << jsonNumber(ticks) << "}\n";
}

void TranscriptWriter::music(double t, std::string_view text) {
  if (!tones_) return;
  out_ << R"({"event":"music","t":)" << jsonNumber(t) << R"(,"text":)" << jsonString(cp437ToUtf8(text)) << "}\n";
}

void TranscriptWriter::exit(int status) {
  out_ << R"({"event":"exit","status":)" << status << "}\n";
  out_.flush();
}

}  // namespace gourd
