// The WebSocket's writes.
#include "frontends/web/web_socket_stream.h"

namespace gourd::web {

void WebSocket::async_write(boost::asio::const_buffer buffer, Moved done) {
  stream_->async_write(buffer, std::move(done));
}

}  // namespace gourd::web
