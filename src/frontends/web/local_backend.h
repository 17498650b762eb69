// A browser game with no server: the game runs in the page itself (the
// browser's build), and its backend speaks the same records as the
// server's to the page's JavaScript in the same program. No network, so no
// limits of rate or idleness: the page's keys go straight to the keyboard
// buffer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "frontends/web/limits.h"
#include "frontends/web/page_backend.h"

namespace gourd::web {

// The page a local game talks to: its JavaScript in the browser's build,
// a stand-in in the tests.
class LocalPage {
 public:
  virtual ~LocalPage() = default;
  // Hands the page one message of whole records.
  virtual void send(std::string_view records) = 0;
  // Waits up to `seconds` (0: only looks) for the page's next message;
  // false if none came.
  virtual bool receive(double seconds, std::string& message) = 0;
  // The page has let the game go (a new game, the page closed).
  virtual bool closed() = 0;
};

class LocalBackend : public PageBackend {
 public:
  // The largest message the page may send, told in the hello: the page
  // splits longer text by it. A server's, unless told otherwise.
  static constexpr std::size_t kMostMessage = Limits{}.maxMessageBytes;

  explicit LocalBackend(LocalPage& page) : page_(page) {}

  void service(double seconds, live::KeyQueue& keys) override;

  // Queues records (the hello, a notice, the game-over) and hands over
  // everything queued.
  void send(std::string_view records);
  void flush();

 private:
  void take(const std::string& message, live::KeyQueue& keys);

  LocalPage& page_;
};

}  // namespace gourd::web
