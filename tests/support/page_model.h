// The page's side of the protocol in C++: what a page rebuilds from the
// server's messages (the screen, the sound it is asked to play, notices and
// the end), and the messages a page sends. The tests, the load run and the
// benchmark play through it; the page itself does the same in JavaScript.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/key.h"
#include "core/screen.h"
#include "frontends/web/protocol.h"
#include "picture/font.h"

namespace gourd::web {

struct ToneEvent {
  double start = 0;
  double seconds = 0;
  double hz = 0;
};

class PageModel {
 public:
  // Applies one whole message from the server; false (and nothing more is
  // taken from it) where it breaks the protocol.
  bool apply(std::string_view message);

  bool helloSeen() const { return hello_; }
  const picture::Font& font() const { return font_; }
  std::size_t mostClientMessage() const { return mostClientMessage_; }
  // The level the page plays the sound at, in percent.
  int volumePercent() const { return volumePercent_; }
  // The screen as the page shows it; its foreground is the cursor's colour.
  const Screen& screen() const { return screen_; }
  bool blinkShown() const { return blinkShown_; }
  bool cursorShown() const { return cursorShown_; }
  double screenTime() const { return screenTime_; }
  int screenRecords() const { return screenRecords_; }
  // The cells that came in screen records, each as sent.
  std::size_t cellsReceived() const { return cellsReceived_; }

  std::vector<ToneEvent> tones;
  std::vector<double> stops;
  std::vector<double> beeps;
  std::vector<std::pair<Notice, std::string>> notices;
  std::optional<int> gameOver;
  // Called after every screen record is applied.
  std::function<void(const PageModel&)> afterScreen;

 private:
  bool applyHello(std::string_view payload);
  bool applyScreen(std::string_view payload);
  bool applyRecord(std::uint8_t type, std::string_view payload);

  bool hello_ = false;
  picture::Font font_;
  std::size_t mostClientMessage_ = 0;
  int volumePercent_ = 100;
  Screen screen_;
  bool blinkShown_ = true;
  bool cursorShown_ = false;
  double screenTime_ = 0;
  int screenRecords_ = 0;
  std::size_t cellsReceived_ = 0;
};

// Messages as the page sends them.
std::string keyMessage(Key::Kind kind);
std::string textMessage(std::string_view utf8);

}  // namespace gourd::web
