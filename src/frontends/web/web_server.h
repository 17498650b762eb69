// The HTTP and WebSocket server: one thread accepts and answers requests
// for the page (from the program's own table of assets), checks each
// request (its Host; for a game its Origin, its handshake, the number of
// games), and hands the connection to a game of its own on a thread of its
// own.
#pragma once

#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frontends/web/game_session.h"
#include "frontends/web/hosts.h"
#include "frontends/web/serve_options.h"
#include "frontends/web/server_log.h"
#include "frontends/web/server_status.h"
#include "frontends/web/tcp_socket.h"
#include "picture/font.h"

namespace gourd::web {

class HttpConnection;
class RefusedGame;

// True when a page of `origin` may play on a server that was reached as
// `host` (the request's Host header, one the server answers to): its own
// address, or one allowed.
bool originAllowed(std::string_view origin, std::string_view host, const std::vector<std::string>& allowed);

// A connection that is not playing: asking for the page or for a game, or
// being told that the server is full. Too many, and the oldest goes.
class Pending {
 public:
  virtual ~Pending() = default;
  virtual void close() = 0;
  virtual std::string peer() const = 0;
};
// ADDRESS:PORT, or [ADDRESS]:PORT for IPv6.
std::string addressOf(const boost::asio::ip::tcp::endpoint& endpoint);

class Server {
 public:
  // The WebSocket that carries a game.
  static constexpr std::string_view kGamePath = "/play";

  // The health check, for load balancers, and the metrics (with --metrics).
  static constexpr std::string_view kHealthPath = "/healthz";
  static constexpr std::string_view kMetricsPath = "/metrics";

  // `log` (may be null) gets a line for every game started and ended and
  // for everything refused.
  Server(const ServeOptions& options, const picture::Font& font, GameBody body, ServerLog* log);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and listens; the address listened on. Throws std::runtime_error
  // with one sentence when it cannot.
  boost::asio::ip::tcp::endpoint listen();
  // Serves on the calling thread until stop(); returns once every game has
  // ended and its thread is joined.
  void run();
  // From any thread (or a signal, after stopOnSignals()).
  void stop();
  void stopOnSignals();

  std::size_t games() const { return games_.load(); }
  std::size_t pendingConnections() const { return pendingCount_.load(); }
  // Accepts that failed for want of descriptors or memory.
  std::size_t acceptFailures() const { return acceptFailures_.load(); }

 private:
  friend class HttpConnection;
  friend class RefusedGame;

  struct RunningGame {
    std::shared_ptr<GameSession> session;
    std::thread thread;
  };

  void accept();
  void acceptLater(const boost::system::error_code& error);
  void admit(TcpSocket socket);
  // Room for one more connection that is not playing; its id.
  std::uint64_t makeRoom();
  // For the connections: a request for a game that passed its checks.
  void startGame(TcpSocket socket, Upgrade upgrade, const std::string& peer);
  // The page is told `text` (notice 1) and the WebSocket closes.
  void refuseGame(TcpSocket socket, Upgrade upgrade, const std::string& text);
  void forget(std::uint64_t connection);
  void reap(std::uint64_t game);
  void shutDown();
  // The counts, on the serving thread.
  ServerStatus status() const;

  ServeOptions options_;
  GameSetup setup_;
  ServerLog quiet_;
  ServerLog& log_;
  boost::asio::io_context io_{1};
  boost::asio::ip::tcp::acceptor acceptor_{io_};
  boost::asio::signal_set signals_{io_};
  boost::asio::steady_timer acceptTimer_{io_};
  std::chrono::milliseconds acceptPause_{0};  // while accepting fails
  std::optional<HostNames> hostNames_;        // once listening
  std::optional<boost::asio::executor_work_guard<boost::asio::io_context::executor_type>> work_;
  std::map<std::uint64_t, std::weak_ptr<Pending>> connections_;  // oldest first
  std::map<std::uint64_t, RunningGame> running_;
  std::uint64_t nextConnection_ = 0;
  std::uint64_t nextGame_ = 0;
  bool shuttingDown_ = false;
  std::atomic<std::size_t> games_{0};
  std::atomic<std::size_t> pendingCount_{0};
  std::atomic<std::size_t> acceptFailures_{0};
};

}  // namespace gourd::web
