// What the server tells the page, as records: the hello with everything the
// page draws with, what the screen shows (only what changed since the page
// was last told), tones, stops, beeps, notices and the end of the game.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/screen.h"
#include "frontends/web/protocol.h"
#include "picture/font.h"

namespace gourd::web {

// The first record of every game: the font, the 16 text colours, the 64
// background colours and the code page's characters, so that the page
// draws with exactly what the rest of the game draws with, and the level
// (0 mute to 1) the page plays its sound at, in hundredths.
inline constexpr int kHelloBackgrounds = 64;
inline constexpr int kHelloFullLevel = 100;
std::string helloRecord(const picture::Font& font, std::size_t mostClientMessage, double volume);

void appendTone(std::string& out, double start, double seconds, double hz);
void appendStop(std::string& out, double at);
void appendBeep(std::string& out, double at);
void appendNotice(std::string& out, Notice notice, std::string_view text);
void appendGameOver(std::string& out, int status);

// The page's screen as it was last told, so that each update carries only
// the runs of cells that changed, and nothing at all when nothing shows
// differently.
class ScreenEncoder {
 public:
  // Two cells apart or less, changed cells go in one run: a run's header
  // costs more than the unchanged cell between.
  static constexpr int kMostGapInRun = 1;

  // Appends a screen record at time `t` if the page would show something
  // else than it shows; true if it did.
  bool append(std::string& out, double t, const Screen& screen, bool blinkShown, bool cursorShown);
  // The cells sent so far, two bytes each (code and colour), without any
  // record's framing.
  std::size_t cellBytes() const { return cellBytes_; }

 private:
  bool changed(const Screen& screen, bool blinkShown, bool cursorShown) const;
  void appendRuns(std::string& payload, const Screen& screen);

  Screen shown_;
  bool blinkShown_ = true;
  bool cursorShown_ = false;
  bool told_ = false;  // the page has had a screen record
  std::size_t cellBytes_ = 0;
};

}  // namespace gourd::web
