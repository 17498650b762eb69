// One game on its own thread: the WebSocket handshake, a live platform over
// the web backend, the game on it to its end, and the close.
// Everything the game holds is the thread's and goes with it.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <memory>
#include <optional>
#include <string>

#include "core/platform.h"
#include "frontends/web/game_body.h"
#include "frontends/web/limits.h"
#include "frontends/web/server_log.h"
#include "frontends/web/web_backend.h"
#include "frontends/web/web_socket.h"

namespace gourd::web {

// What every game of a server shares, read only.
struct GameSetup {
  GameBody body;
  std::string hello;  // the first record, the same for every game
  Limits limits;
  std::optional<double> startTimeOfDay;
};

class GameSession {
 public:
  // `peer`: the page's address; `playing`: the games with this one.
  GameSession(std::uint64_t id, const GameSetup& setup, ServerLog& log, std::string peer, std::size_t playing);

  // Plays the game on the calling thread on the socket `descriptor` (handed
  // over from the server's thread) until it ends; `upgrade` is the request
  // that asked for the WebSocket.
  void run(boost::asio::ip::tcp::socket::native_handle_type descriptor, boost::asio::ip::tcp protocol,
           const Upgrade& upgrade);
  // From any thread: the game ends at its next step, `stop` told to the page.
  void end(GameStop stop);

  std::uint64_t id() const { return id_; }

 private:
  void play(WebSocket& socket);

  std::uint64_t id_;
  const GameSetup& setup_;
  ServerLog& log_;
  std::string peer_;
  std::size_t playing_;
  boost::asio::io_context io_{1};
  WebBackend* backend_ = nullptr;  // while the game plays
  std::optional<GameStop> early_;  // an end asked for before the game began
  bool over_ = false;
};

}  // namespace gourd::web
