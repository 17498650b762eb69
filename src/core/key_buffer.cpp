// A ring of 15 keys.
#include "core/key_buffer.h"

namespace gourd {

// Keeps keys in order of arrival: head_ marks the oldest, and count_ tells a full ring from an
// empty one.
bool KeyBuffer::push(Key key) {
  if (count_ == kCapacity) return false;
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

std::optional<Key> KeyBuffer::pop() {
  if (count_ == 0) return std::nullopt;
  const Key key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

}  // namespace gourd
