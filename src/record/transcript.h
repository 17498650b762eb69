// Transcripts: what the console showed, as JSON Lines on an output stream.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "core/console_observer.h"

namespace gourd {

// The digit of a colour (0 to 31) in a screen record's "fg" rows, one a cell.
constexpr char colourDigit(int colour) { return "0123456789abcdefghijklmnopqrstuv"[colour & 31]; }

// Writes a screen record at every wait and at the end, a clear's screen
// only if asked for `clears`, and tone and music records only if asked for
// `tones`.
class TranscriptWriter : public ConsoleObserver {
 public:
  TranscriptWriter(std::ostream& out, bool tones, bool clears) : out_(out), tones_(tones), clears_(clears) {}

  void screen(std::string_view at, double t, const Screen& screen) override;
  void tone(double t, double hz, double ticks) override;
  void music(double t, std::string_view text) override;
  void exit(int status);

 private:
  std::ostream& out_;
  bool tones_;
  bool clears_;
};

// A number as JSON, in its shortest form that reads back exactly.
std::string jsonNumber(double value);
// A UTF-8 string as a JSON string, quotes included.
std::string jsonString(std::string_view utf8);

}  // namespace gourd
