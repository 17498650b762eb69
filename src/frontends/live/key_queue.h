// The PC's keyboard buffer as every real-time front end fills it: keys
// typed while the game draws wait in the 15-key buffer and the sixteenth is
// lost, as on the PC; while the game reads keys a burst (pasted text) waits
// its turn, because there someone is taking keys out.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "core/key.h"
#include "core/key_buffer.h"

namespace gourd::live {

class KeyQueue {
 public:
  enum class Overflow { drop, wait };
  // A burst longer than this loses the rest, so that no input is held
  // without bound, however fast it comes.
  static constexpr std::size_t kMostWaiting = 4096;

  // False when the key was lost to a full buffer: the front end beeps.
  bool offer(Key key);
  std::optional<Key> next();
  // What becomes of a key that finds the buffer full; the live platform
  // sets it by what the game is doing.
  void setOverflow(Overflow overflow) { overflow_ = overflow; }

 private:
  KeyBuffer buffer_;
  std::deque<Key> waiting_;  // keys of a burst that did not fit yet
  Overflow overflow_ = Overflow::drop;
};

}  // namespace gourd::live
