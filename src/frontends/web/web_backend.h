// One game's browser behind the live platform, on the game's own thread:
// the WebSocket runs on the thread's own io_context, which turns only while
// the live platform services the backend, so the game, its socket and its
// page are one thread's business. Screens go out as changed cells, tones as
// the silent timeline hands them over, and the page's messages come in as
// keys, bounded by size, rate and the keyboard buffer.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <optional>
#include <string>

#include "frontends/live/audio_timeline.h"
#include "frontends/live/backend.h"
#include "frontends/web/protocol.h"
#include "frontends/web/server_records.h"

namespace gourd::web {

using WebSocket = boost::beast::websocket::stream<boost::beast::tcp_stream>;

// The limits of one game, from the server's options.
struct GameLimits {
  double idleSeconds = 15 * 60;
  double messagesPerSecond = 60;
  double messageBurst = 120;
  // What may wait unsent for a page that does not read, before it is
  // dropped as too slow.
  std::size_t mostUnsentBytes = 1 << 20;
};

// Why a game ended other than by its own program end.
struct GameStop {
  Notice notice;
  std::string text;
  boost::beast::websocket::close_code code;
};

class WebBackend : public live::Backend, public live::ToneSink {
 public:
  // Notices about dropped messages are given at most this often.
  static constexpr double kFloodNoticeSeconds = 5;
  // Beeps closer together than this are one beep.
  static constexpr double kBeepSeconds = 0.1;

  WebBackend(boost::asio::io_context& io, WebSocket& socket, const GameLimits& limits);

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
  const std::optional<GameStop>& stopped() const { return stop_; }
  std::size_t bytesSent() const { return bytesSent_; }
  std::size_t cellBytes() const { return encoder_.cellBytes(); }

 private:
  using Clock = std::chrono::steady_clock;

  double now() const;
  void read();
  void onMessage();
  bool takeMessageToken();
  void flush();
  void wake();

  boost::asio::io_context& io_;
  WebSocket& socket_;
  GameLimits limits_;
  live::AudioTimeline* audio_ = nullptr;
  live::KeyQueue* keys_ = nullptr;  // while servicing
  ScreenEncoder encoder_;
  boost::beast::flat_buffer incoming_;
  std::string outbox_;
  std::string sending_;
  bool writing_ = false;
  bool reading_ = false;
  bool disconnected_ = false;
  std::optional<GameStop> stop_;
  std::size_t bytesSent_ = 0;
  int beepsOwed_ = 0;
  double lastBeep_ = -1;
  double tokens_;
  Clock::time_point tokensAt_;
  Clock::time_point lastKey_;
  std::optional<Clock::time_point> lastFloodNotice_;
};

}  // namespace gourd::web
