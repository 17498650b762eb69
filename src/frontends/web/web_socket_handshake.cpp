// The client's side of the WebSocket's opening handshake.
#include "frontends/web/web_socket_stream.h"

namespace gourd::web {

void WebSocket::async_handshake(std::string_view host, std::string_view target, Done done) {
  stream_->async_handshake({host.data(), host.size()}, {target.data(), target.size()}, std::move(done));
}

}  // namespace gourd::web
