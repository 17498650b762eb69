// The server's log: one line a game started or ended, from any thread.
// Only the server's own words and numbers go in, never bytes from a page.
#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

namespace gourd::web {

class ServerLog {
 public:
  explicit ServerLog(std::ostream* out) : out_(out) {}
  void line(std::string_view text) {
    if (!out_) return;
    const std::lock_guard lock(mutex_);
    *out_ << text << std::endl;
  }

 private:
  std::ostream* out_;
  std::mutex mutex_;
};

}  // namespace gourd::web
