// One game's browser behind the live platform, on the game's own thread:
// the WebSocket runs on the thread's own io_context, which turns only while
// the live platform services the backend, so the game, its socket and its
// page are one thread's business. The records go out as the page backend
// makes them, and the page's messages come in as keys, bounded by size,
// rate (a page over it is read more slowly) and the keyboard buffer; what
// waits unsent is bounded too.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>
#include <optional>
#include <string>

#include "frontends/web/limits.h"
#include "frontends/web/page_backend.h"
#include "frontends/web/protocol.h"
#include "frontends/web/web_socket.h"

namespace gourd::web {

// Why a game ended other than by its own program end.
struct GameStop {
  Notice notice;
  std::string text;
  CloseCode code;
};

// "1 minute", "15 minutes", "30 seconds": a limit as a notice words it.
std::string spokenLength(double seconds);

class WebBackend : public PageBackend {
 public:
  // Notices about a page over its rate are given at most this often.
  static constexpr double kFloodNoticeSeconds = 5;

  WebBackend(boost::asio::io_context& io, WebSocket& socket, const Limits& limits);

  void service(double seconds, live::KeyQueue& keys) override;

  // Sends the first record; starts reading the page's messages.
  void start(std::string hello);
  // Ends the game at its next service, with `stop` told to the page. Only
  // on the game's thread (post it there).
  void endGame(GameStop stop);
  // Queues records (a game-over) to go before the close.
  void send(std::string_view records);
  // Sends what is queued and closes the WebSocket, within `seconds`.
  void finish(CloseCode code, double seconds);

  bool disconnected() const { return disconnected_; }
  // Dropped for not reading what was sent to it.
  bool tooSlow() const { return tooSlow_; }
  // Times the page was read more slowly for sending over its rate.
  int heldBack() const { return heldBack_; }
  const std::optional<GameStop>& stopped() const { return stop_; }

 private:
  using Clock = std::chrono::steady_clock;

  void read();
  void readRest();
  void holdBack(double seconds);
  void onMessage();
  // Until the page may send another message; 0 when it may now.
  double secondsToToken();
  void flush();
  void wake();

  boost::asio::io_context& io_;
  WebSocket& socket_;
  Limits limits_;
  live::KeyQueue* keys_ = nullptr;  // while servicing
  boost::beast::flat_buffer incoming_;
  char kindProbe_ = 0;
  boost::asio::steady_timer readTimer_;
  std::string sending_;
  bool writing_ = false;
  bool reading_ = false;
  bool disconnected_ = false;
  bool tooSlow_ = false;
  int heldBack_ = 0;
  std::optional<GameStop> stop_;
  int beepsOwed_ = 0;
  double tokens_;
  Clock::time_point tokensAt_;
  Clock::time_point lastKey_;
  std::optional<Clock::time_point> lastFloodNotice_;
};

}  // namespace gourd::web
