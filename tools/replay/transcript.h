// The replay tool's transcript: JSON Lines on an output stream.
#pragma once

#include <ostream>
#include <string_view>

#include "console/headless/headless_platform.h"

namespace gourd {

class TranscriptWriter : public HeadlessObserver {
 public:
  TranscriptWriter(std::ostream& out, bool tones) : out_(out), tones_(tones) {}

  void screen(std::string_view at, double t, const Screen& screen) override;
  void tone(double t, double hz, double ticks) override;
  void music(double t, std::string_view text) override;
  void exit(int status);

 private:
  std::ostream& out_;
  bool tones_;
};

// A number as JSON, in its shortest form that reads back exactly.
std::string jsonNumber(double value);
// A UTF-8 string as a JSON string, quotes included.
std::string jsonString(std::string_view utf8);

}  // namespace gourd
