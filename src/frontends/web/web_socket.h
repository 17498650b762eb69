// A WebSocket over TCP with the calls of Beast's stream that the server and
// the tests' pages make, under Beast's names. Its Beast code is compiled
// once, in the web_socket*.cpp files, instead of in every file that plays
// over a WebSocket: each of those took 15-25 s to compile. The handlers are
// std::function, so that the composed operations are instantiated once.
#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/basic_stream.hpp>
#include <boost/beast/core/error.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/rate_policy.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/websocket/option.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <boost/beast/websocket/stream_base.hpp>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace gourd::web {

// Counts what the connection reads, without limiting it: the load run
// reports the bytes a page took over the wire.
class ReadCount {
 public:
  std::size_t bytesRead() const { return read_; }

 private:
  friend class boost::beast::rate_policy_access;
  std::size_t available_read_bytes() const { return static_cast<std::size_t>(-1); }
  std::size_t available_write_bytes() const { return static_cast<std::size_t>(-1); }
  void transfer_read_bytes(std::size_t n) { read_ += n; }
  void transfer_write_bytes(std::size_t) {}
  void on_timer() {}

  std::size_t read_ = 0;
};

// The TCP connection under the WebSocket, with its timeouts.
using TcpLayer = boost::beast::basic_stream<boost::asio::ip::tcp, boost::asio::any_io_executor, ReadCount>;
// The request that asked for the WebSocket.
using Upgrade = boost::beast::http::request<boost::beast::http::empty_body>;

class WebSocket {
 public:
  using Done = std::function<void(boost::beast::error_code)>;
  using Moved = std::function<void(boost::beast::error_code, std::size_t)>;

  // A server's, over a connected socket.
  explicit WebSocket(boost::asio::ip::tcp::socket socket);
  // A client's, to connect through next_layer().
  explicit WebSocket(boost::asio::io_context& io);
  ~WebSocket();
  WebSocket(const WebSocket&) = delete;
  WebSocket& operator=(const WebSocket&) = delete;

  // The TCP connection (beast::get_lowest_layer finds it).
  TcpLayer& next_layer();
  const TcpLayer& next_layer() const;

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
