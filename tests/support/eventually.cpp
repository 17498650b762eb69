// Polling until a condition holds, with a limit.
#include "support/eventually.h"

#include <algorithm>
#include <thread>

namespace gourd::testkit {

bool eventually(const std::function<bool()>& holds, std::chrono::steady_clock::duration limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  // Quick to notice what comes at once, and gentle with checks that start a
  // process (tmux, xdotool) when it takes longer.
  auto pause = std::chrono::milliseconds(1);
  while (!holds()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min(2 * pause, std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace gourd::testkit
