// The server's side of the WebSocket's opening handshake.
#include "frontends/web/web_socket_stream.h"

namespace gourd::web {

void WebSocket::async_accept(const Upgrade& request, Done done) { stream_->async_accept(request, std::move(done)); }

}  // namespace gourd::web
