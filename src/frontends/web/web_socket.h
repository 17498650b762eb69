// A WebSocket over TCP with the calls of Beast's stream that the server and
// the tests' pages make, under Beast's names. Its Beast code is compiled
// once, in the web_socket*.cpp files, instead of in every file that plays
// over a WebSocket: each of those took 15-25 s to compile. The handlers are
// std::function, so that the composed operations are instantiated once.
#pragma once

#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/websocket/option.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/stream_base.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "frontends/web/tcp_socket.h"

namespace gourd::web {

// The request that asked for the WebSocket.
using Upgrade = boost::beast::http::request<boost::beast::http::empty_body>;

class WebSocket {
 public:
  using Done = std::function<void(boost::beast::error_code)>;
  using Moved = std::function<void(boost::beast::error_code, std::size_t)>;

  // A server's, over a connected socket.
  explicit WebSocket(TcpSocket socket);
  // A client's, to connect through next_layer().
  explicit WebSocket(boost::asio::io_context& io);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  // The TCP connection.
  TcpSocket& next_layer();
  const TcpSocket& next_layer() const;

  void set_option(const boost::beast::websocket::stream_base::timeout& timeout);
  void set_option(boost::beast::websocket::stream_base::decorator decorator);
  void set_option(const boost::beast::websocket::permessage_deflate& deflate);
  void read_message_max(std::size_t bytes);
  void auto_fragment(bool on);
  void binary(bool on);
  bool got_binary() const;
  bool is_message_done() const;
  const boost::beast::websocket::close_reason& reason() const;

  void async_accept(const Upgrade& request, Done done);
  void async_handshake(std::string_view host, std::string_view target, Done done);
  void async_read_some(boost::asio::mutable_buffer buffer, Moved done);
  void async_read(boost::beast::flat_buffer& buffer, Moved done);
  void async_write(boost::asio::const_buffer buffer, Moved done);
  void async_close(const boost::beast::websocket::close_reason& reason, Done done);

 private:
  struct Stream;
  std::unique_ptr<Stream> stream_;
};

}  // namespace gourd::web
