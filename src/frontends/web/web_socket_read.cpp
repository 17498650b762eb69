// The WebSocket's reads.
#include "frontends/web/web_socket_stream.h"

namespace gourd::web {

void WebSocket::async_read_some(boost::asio::mutable_buffer buffer, Moved done) {
  stream_->async_read_some(buffer, std::move(done));
}

// Appends a whole message to `buffer`, which is held by reference and must live until `done` has
// run.
void WebSocket::async_read(boost::beast::flat_buffer& buffer, Moved done) {
  stream_->async_read(buffer, std::move(done));
}

}  // namespace gourd::web
