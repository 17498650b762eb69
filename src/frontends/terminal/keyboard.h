// The keyboard: bytes from the terminal through the key decoder into the
// live platform's key queue, with the wait for the rest of an escape
// sequence and a wake-up when a signal comes.
#pragma once

#include <chrono>
#include <vector>

#include "frontends/live/key_queue.h"
#include "frontends/terminal/key_decoder.h"

namespace gourd::terminal {

class Keyboard {
 public:
  // An Esc with nothing after it for this long is the Esc key.
  static constexpr std::chrono::milliseconds kEscapeWait{50};

  // What a pump brought besides keys.
  struct News {
    int beeps = 0;         // keys refused or lost to a full buffer
    bool suspend = false;  // Ctrl+Z
    bool ctrlC = false;    // among the keys (the queue may have dropped it)
    bool hangUp = false;   // the terminal is gone
  };

  // `entryKeys`: what the terminal's entry says its keys send.
  Keyboard(int inFd, int wakeFd, const std::vector<EntryKey>& entryKeys = {})
      : inFd_(inFd), wakeFd_(wakeFd), decoder_(entryKeys) {}

  // Waits up to `timeout` for input or a signal's wake-up and takes in what
  // came, keys into `keys`; a timeout of zero only looks.
  News pump(std::chrono::steady_clock::duration timeout, live::KeyQueue& keys);

 private:
  void take(std::vector<KeyEvent>& events, live::KeyQueue& keys, News& news);

  int inFd_;
  int wakeFd_;
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point lastByte_;
};

}  // namespace gourd::terminal
