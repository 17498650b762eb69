// Many pages at once on one io_context, for the load run and the benchmark:
// each connects, plays through the C++ page model and counts what came over
// the wire. A player decides what each page sends.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/basic_stream.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/rate_policy.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "support/page_model.h"

namespace gourd::testkit {

// Counts what the connection reads, without limiting it.
class CountingRate {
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

using CountingStream = boost::beast::basic_stream<boost::asio::ip::tcp, boost::asio::any_io_executor, CountingRate>;

class LoadPage : public std::enable_shared_from_this<LoadPage> {
 public:
  using Clock = std::chrono::steady_clock;

  LoadPage(boost::asio::io_context& io, unsigned short port);
  void start();
  void send(std::string message);
  // Bytes that came in on the TCP connection so far (the handshake and the
  // WebSocket framing included, after compression).
  std::size_t wireBytes() const;

  // After each message from the server.
  std::function<void(LoadPage&)> onMessage;

  web::PageModel model;
  bool open = false;
  bool closed = false;
  bool broken = false;
  int closeCode = 0;
  std::size_t finalWireBytes = 0;
  Clock::time_point lastMessage;
  int answered = 0;  // steps the player took

 private:
  void read();
  void write();
  void close();

  unsigned short port_;
  boost::beast::websocket::stream<CountingStream> socket_;
  boost::beast::flat_buffer buffer_;
  std::deque<std::string> outbox_;
  bool writing_ = false;
};

// The player of a whole game for the load run: a name and a colour at the
// first two prompts, then Ctrl+C at the third and a key for the break's
// "Hit any key", so that the game ends with the break's status.
void playToTheBreak(LoadPage& page);
inline constexpr int kBreakStatus = 130;

}  // namespace gourd::testkit
