// The refusal told over the WebSocket, then closed.
#include "frontends/web/refused_game.h"

#include "frontends/web/deadline.h"

namespace gourd::web {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

// Carries one refusal from handshake to close and then lets itself go. The constructor sets up the
// socket and a deadline timer, and start() chains accept, write and close, each handler holding a
// shared pointer to the object. When the chain ends or an error cuts it short, the last handler's
// pointer goes, and once no other owner is left the destructor takes the id off the server.
RefusedGame::RefusedGame(Server& server, std::uint64_t id, TcpSocket socket, std::string peer,
                         std::chrono::steady_clock::duration limit)
    : server_(server),
      id_(id),
      peer_(std::move(peer)),
      socket_(std::move(socket)),
      deadline_(socket_.next_layer().get_executor(), limit) {
  websocket::stream_base::timeout timeout{};
  timeout.handshake_timeout = limit;
  timeout.idle_timeout = websocket::stream_base::none();
  timeout.keep_alive_pings = false;
  socket_.set_option(timeout);
  socket_.binary(true);
}

RefusedGame::~RefusedGame() { server_.forget(id_); }

void RefusedGame::close() {
  beast::error_code ec;
  socket_.next_layer().close(ec);
}

void RefusedGame::start(Upgrade request, std::string records) {
  request_ = std::move(request);
  records_ = std::move(records);
  atExpiry(deadline_, weak_from_this(), [](RefusedGame& refusal) { refusal.close(); });
  // The request and the records are members because the asynchronous calls refer to them after
  // start() has returned; net::buffer copies nothing.
  socket_.async_accept(request_, [self = shared_from_this()](beast::error_code ec) {
    if (ec) return;
    self->socket_.async_write(net::buffer(self->records_), [self](beast::error_code e, std::size_t) {
      if (e) return;
      self->socket_.async_close(static_cast<std::uint16_t>(CloseCode::tryAgainLater), [self](beast::error_code) {});
    });
  });
}

}  // namespace gourd::web
