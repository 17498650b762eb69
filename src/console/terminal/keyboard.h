// The keyboard: bytes from the terminal through the key decoder into the
// PC's 15-key buffer, with the wait for the rest of an escape sequence and
// a wake-up when a signal comes.
#pragma once

#include <chrono>
#include <deque>
#include <optional>
#include <vector>

#include "console/key_buffer.h"
#include "console/terminal/key_decoder.h"

namespace gourd {

class Keyboard {
 public:
  // An Esc with nothing after it for this long is the Esc key.
  static constexpr std::chrono::milliseconds kEscapeWait{50};

  // What a pump brought besides keys.
  struct News {
    int beeps = 0;         // keys refused or lost to a full buffer
    bool suspend = false;  // Ctrl+Z
    bool hangUp = false;   // the terminal is gone
  };

  // What becomes of keys that find the buffer full: while the game draws,
  // they are lost, as on the PC; while it reads keys, a burst (pasted text)
  // waits its turn, because there someone is taking keys out.
  enum class Overflow { drop, wait };

  Keyboard(int inFd, int wakeFd) : inFd_(inFd), wakeFd_(wakeFd) {}

  // Waits up to `timeout` for input or a signal's wake-up and takes in what
  // came; a timeout of zero only looks.
  News pump(std::chrono::steady_clock::duration timeout, Overflow overflow);
  std::optional<Key> next();

 private:
  void take(std::vector<KeyEvent>& events, Overflow overflow, News& news);

  int inFd_;
  int wakeFd_;
  KeyDecoder decoder_;
  KeyBuffer buffer_;
  std::deque<Key> waiting_;  // keys of a burst that did not fit yet
  std::chrono::steady_clock::time_point lastByte_;
};

}  // namespace gourd
