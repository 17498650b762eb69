// A game asked for that cannot be played: the page is told so over the
// WebSocket it asked for (a browser shows nothing of a refused handshake).
// Until it has gone, it counts among the connections not playing.
#pragma once

#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "frontends/web/game_session.h"
#include "frontends/web/tcp_socket.h"
#include "frontends/web/web_server.h"
#include "frontends/web/web_socket.h"

namespace gourd::web {

class RefusedGame : public Pending, public std::enable_shared_from_this<RefusedGame> {
 public:
  // `peer` is the socket's far end; the handshake and the whole telling
  // have `limit`.
  RefusedGame(Server& server, std::uint64_t id, TcpSocket socket, std::string peer,
              std::chrono::steady_clock::duration limit);
  ~RefusedGame() override;

  void close() override;
  std::string peer() const override { return peer_; }

  // Accepts `request` and sends `records` (the hello and the notice why).
  void start(Upgrade request, std::string records);

 private:
  Server& server_;
  std::uint64_t id_;
  std::string peer_;
  WebSocket socket_;
  boost::asio::steady_timer deadline_;  // the limit, from the making
  Upgrade request_;
  std::string records_;
};

}  // namespace gourd::web
