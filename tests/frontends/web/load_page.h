// Many pages at once on one io_context, for the load run and the benchmark:
// each connects, plays through the C++ page model and counts what came over
// the wire. A player decides what each page sends.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "frontends/web/web_socket.h"
#include "received_bytes.h"
#include "support/page_model.h"

namespace gourd::testkit {

class LoadPage : public std::enable_shared_from_this<LoadPage> {
 public:
  using Clock = std::chrono::steady_clock;

  LoadPage(boost::asio::io_context& io, unsigned short port);
  void start();
  void send(std::string message);
  // Bytes that came in on the TCP connection so far (the handshake and the
  // WebSocket framing included, after compression).
  std::size_t wireBytes();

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
  web::WebSocket socket_;
  boost::asio::steady_timer deadline_;  // until the handshake is done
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
