// Plain TCP pokes at a server, beside the test page.
#include <algorithm>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "test_page.h"

namespace gourd::testkit {

namespace net = boost::asio;
namespace beast = boost::beast;
using tcp = net::ip::tcp;

// Plain sockets driven from the calling thread. Each call here has its own io_context, connects
// and writes synchronously, then keeps one asynchronous read pending whose handler starts the
// next, while run_for sets the time limit. A read error, end of stream included, counts as the
// server's close. HeldConnections does the same for many sockets on one context, and after its
// constructor they only advance inside closedAfter.
bool serverCloses(unsigned short port, const std::string& bytes, double seconds) {
  net::io_context io;
  tcp::socket socket(io);
  beast::error_code ec;
  socket.connect(loopback(port), ec);
  if (ec) return false;
  net::write(socket, net::buffer(bytes), ec);
  bool closed = false;
  std::string sink(4096, '\0');
  std::function<void()> drain = [&] {
    socket.async_read_some(net::buffer(sink), [&](beast::error_code e, std::size_t) {
      if (e) {
        closed = true;
        return;
      }
      drain();
    });
  };
  drain();
  io.run_for(asDuration(seconds));
  return closed;
}

std::string exchange(unsigned short port, const std::string& bytes, double seconds) {
  net::io_context io;
  tcp::socket socket(io);
  beast::error_code ec;
  socket.connect(loopback(port), ec);
  if (ec) return {};
  net::write(socket, net::buffer(bytes), ec);
  std::string answer;
  std::string chunk(4096, '\0');
  std::function<void()> next = [&] {
    socket.async_read_some(net::buffer(chunk), [&](beast::error_code e, std::size_t got) {
      // Bytes are appended before the error is looked at, so whatever arrived with the last
      // completion is kept.
      answer.append(chunk, 0, got);
      if (!e) next();
    });
  };
  next();
  io.run_for(asDuration(seconds));
  return answer;
}

int statusOf(const std::string& answer) {
  if (!answer.starts_with("HTTP/1.") || answer.size() < 12) return 0;
  // In "HTTP/1.1 404" the version and its space take nine characters, so the status starts at
  // index 9 and twelve characters are the least that hold it.
  return std::atoi(answer.c_str() + 9);
}

HeldConnections::HeldConnections(unsigned short port, const std::string& bytes, int count) {
  for (int i = 0; i < count; ++i) {
    sockets_.emplace_back(io_);
    closed_.push_back(false);
    beast::error_code ec;
    sockets_.back().connect(loopback(port), ec);
    if (!ec) net::write(sockets_.back(), net::buffer(bytes), ec);
    if (ec) {
      // A connection that failed counts as closed and keeps its place, so closed_ and sockets_
      // stay matched by index.
      closed_.back() = true;
      continue;
    }
    drain(sockets_.size() - 1);
  }
}

void HeldConnections::drain(std::size_t i) {
  // The handler keeps the index because sockets_ may reallocate as more are added. The sockets
  // share sink_, whose bytes nobody looks at.
  sockets_[i].async_read_some(net::buffer(sink_), [this, i](beast::error_code ec, std::size_t) {
    if (ec) {
      closed_[i] = true;
      return;
    }
    drain(i);
  });
}

int HeldConnections::closedAfter(double seconds) {
  // Once its work runs out the context is stopped, and without a restart the next run would return
  // at once.
  io_.restart();
  io_.run_for(asDuration(seconds));
  return static_cast<int>(std::count(closed_.begin(), closed_.end(), true));
}

}  // namespace gourd::testkit
