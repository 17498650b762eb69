// The WebSocket's making, its options and its close. Its handshakes, reads
// and writes are each compiled in a file of their own (web_socket_*.cpp):
// each is long to compile.
#include "frontends/web/web_socket_stream.h"

namespace gourd::web {

namespace websocket = boost::beast::websocket;

WebSocket::WebSocket(TcpSocket socket) : stream_(std::make_unique<Stream>(std::move(socket))) {}
WebSocket::WebSocket(boost::asio::io_context& io) : stream_(std::make_unique<Stream>(io)) {}
WebSocket::~WebSocket() = default;

TcpSocket& WebSocket::next_layer() { return stream_->next_layer(); }
const TcpSocket& WebSocket::next_layer() const { return stream_->next_layer(); }

void WebSocket::set_option(const websocket::stream_base::timeout& timeout) { stream_->set_option(timeout); }
void WebSocket::set_option(websocket::stream_base::decorator decorator) { stream_->set_option(std::move(decorator)); }
void WebSocket::set_option(const websocket::permessage_deflate& deflate) { stream_->set_option(deflate); }
void WebSocket::read_message_max(std::size_t bytes) { stream_->read_message_max(bytes); }
void WebSocket::auto_fragment(bool on) { stream_->auto_fragment(on); }
void WebSocket::binary(bool on) { stream_->binary(on); }
bool WebSocket::got_binary() const { return stream_->got_binary(); }
bool WebSocket::is_message_done() const { return stream_->is_message_done(); }
const websocket::close_reason& WebSocket::reason() const { return stream_->reason(); }

void WebSocket::async_close(const websocket::close_reason& reason, Done done) {
  stream_->async_close(reason, std::move(done));
}

}  // namespace gourd::web
