// The PC's keyboard buffer: keys typed while the game is busy wait here for
// the next key wait; it holds 15 and refuses the sixteenth.
#pragma once

#include <array>
#include <cstddef>
#include <optional>

#include "core/key.h"

namespace gourd {

class KeyBuffer {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False when the buffer is full: the key is lost and the caller beeps.
  bool push(Key key);
  std::optional<Key> pop();

 private:
  std::array<Key, kCapacity> keys_{};
  std::size_t head_ = 0;
  std::size_t count_ = 0;
};

}  // namespace gourd
