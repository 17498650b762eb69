// One game's browser behind the live platform, on the game's own thread:
// the WebSocket runs on the thread's own io_context, which turns only while
// the live platform services the backend, so the game, its socket and its
// page are one thread's business. Screens go out as changed cells, tones as
// the silent timeline hands them over, and the page's messages come in as
// keys, bounded by size, rate (a page over it is read more slowly) and the
// keyboard buffer; what waits unsent is bounded too.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <chrono>
#include <optional>
#include <string>

#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"
#include "frontends/web/limits.h"
#include "frontends/web/protocol.h"
#include "frontends/web/server_records.h"
#include "frontends/web/web_socket.h"

namespace gourd::web {

// Why a game ended other than by its own program end.
struct GameStop {
  Notice notice;
  std::string text;
  boost::beast::websocket::close_code code;
};

// "1 minute", "15 minutes", "30 seconds": a limit as a notice words it.
std::string spokenLength(double seconds);

class WebBackend : public live::Backend, public live::ToneSink {
 public:
  // Notices about a page over its rate are given at most this often.
  static constexpr double kFloodNoticeSeconds = 5;
  // Beeps closer together than this are one beep.
  static constexpr double kBeepSeconds = 0.1;

  WebBackend(boost::asio::io_context& io, WebSocket& socket, const Limits& limits);

  // The clock of the records: set once the platform's timeline exists.
  void setTimeline(live::AudioTimeline& audio) { audio_ = &audio; }

  bool present(const Screen& screen, bool blinkShown, bool cursorShown) override;
  void service(double seconds, live::KeyQueue& keys) override;
  bool stale() const override { return false; }
  void beep() override;

  void tone(double start, double seconds, double hz) override;
  void stop(double at) override;

  // Sends the first record; starts reading the page's messages.
  void start(std::string hello);
  // Ends the game at its next service, with `stop` told to the page. Only
  // on the game's thread (post it there).
  void endGame(GameStop stop);
  // Queues records (a game-over) to go before the close.
  void send(std::string_view records);
  // Sends what is queued and closes the WebSocket, within `seconds`.
  void finish(boost::beast::websocket::close_code code, double seconds);

  bool disconnected() const { return disconnected_; }
  // Dropped for not reading what was sent to it.
  bool tooSlow() const { return tooSlow_; }
  // Times the page was read more slowly for sending over its rate.
  int heldBack() const { return heldBack_; }
  const std::optional<GameStop>& stopped() const { return stop_; }

 private:
  using Clock = std::chrono::steady_clock;

  double now() const;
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
  live::AudioTimeline* audio_ = nullptr;
  live::KeyQueue* keys_ = nullptr;  // while servicing
  ScreenEncoder encoder_;
  boost::beast::flat_buffer incoming_;
  char kindProbe_ = 0;
  boost::asio::steady_timer readTimer_;
  std::string outbox_;
  std::string sending_;
  bool writing_ = false;
  bool reading_ = false;
  bool disconnected_ = false;
  bool tooSlow_ = false;
  int heldBack_ = 0;
  std::optional<GameStop> stop_;
  int beepsOwed_ = 0;
  double lastBeep_ = -1;
  double tokens_;
  Clock::time_point tokensAt_;
  Clock::time_point lastKey_;
  std::optional<Clock::time_point> lastFloodNotice_;
};

}  // namespace gourd::web
