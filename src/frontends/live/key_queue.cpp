// Keys into the buffer, or into the line behind it during a burst.
#include "frontends/live/key_queue.h"

namespace gourd::live {

bool KeyQueue::offer(Key key) {
  if (waiting_.empty() && buffer_.push(key)) return true;
  if (overflow_ == Overflow::drop || waiting_.size() >= kMostWaiting) return false;
  waiting_.push_back(key);
  return true;
}

std::optional<Key> KeyQueue::next() {
  const std::optional<Key> key = buffer_.pop();
  while (!waiting_.empty() && buffer_.push(waiting_.front())) waiting_.pop_front();
  return key;
}

}  // namespace gourd::live
