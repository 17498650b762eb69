// A page for the tests: a WebSocket client on its own io_context that
// plays the protocol through the C++ page model, with a deadline on every
// wait, plus plain TCP and HTTP pokes at a server.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frontends/web/web_socket.h"
#include "support/page_model.h"

namespace gourd::testkit {

// `seconds` on the steady clock, and a port of this machine's loopback address.
std::chrono::steady_clock::duration asDuration(double seconds);
boost::asio::ip::tcp::endpoint loopback(unsigned short port);

class TestPage {
 public:
  // Connects to 127.0.0.1:port and asks for a game; `origin` is the
  // Origin header sent (by default the server's own).
  explicit TestPage(unsigned short port, const std::optional<std::string>& origin = std::nullopt);

  bool connected() const { return connected_; }
  // Reads messages until `done` holds, the socket closes or `seconds`
  // pass; true if `done` came to hold.
  bool readUntil(const std::function<bool(const web::PageModel&)>& done, double seconds = 20);
  // Reads until the server closes; true if it did in time.
  bool readToClose(double seconds = 20);
  void send(const std::string& message, bool binary = true);
  // Drops the TCP connection without a WebSocket close.
  void drop();

  web::PageModel model;
  bool closed = false;
  int closeCode = 0;
  bool broken = false;  // a message the model could not take

 private:
  bool runUntil(const std::function<bool()>& done, double seconds);
  void read();

  boost::asio::io_context io_;
  web::WebSocket socket_{io_};
  boost::beast::flat_buffer buffer_;
  bool connected_ = false;
  bool reading_ = false;
};

// An HTTP GET on 127.0.0.1:port: the status and the body, or 0 if none
// came within `seconds`.
struct HttpAnswer {
  int status = 0;
  std::string body;
  std::string contentType;
};
HttpAnswer httpGet(unsigned short port, const std::string& target, double seconds = 10);

// Bytes sent on a raw TCP connection, and whether the server closed it
// within `seconds` (after answering whatever it answered).
bool serverCloses(unsigned short port, const std::string& bytes, double seconds);

// Bytes sent on a raw TCP connection and all that came back until the
// server closed it or `seconds` passed.
std::string exchange(unsigned short port, const std::string& bytes, double seconds = 10);
// The status of an HTTP answer ("HTTP/1.1 404 ..."), 0 if it is none.
int statusOf(const std::string& answer);

// Raw connections that each sent the same bytes and are held open, never
// answering the server; whatever comes is read and dropped.
class HeldConnections {
 public:
  HeldConnections(unsigned short port, const std::string& bytes, int count);
  // Turns for `seconds`; how many the server has closed so far.
  int closedAfter(double seconds);
  int count() const { return static_cast<int>(sockets_.size()); }

 private:
  void drain(std::size_t i);

  boost::asio::io_context io_;
  std::vector<boost::asio::ip::tcp::socket> sockets_;
  std::vector<bool> closed_;
  std::string sink_ = std::string(4096, '\0');
};

}  // namespace gourd::testkit
