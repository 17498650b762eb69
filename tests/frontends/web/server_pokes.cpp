// Plain TCP and HTTP pokes at a server, beside the test page (in a file of
// their own: Beast's HTTP client code compiles slowly).
#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdlib>

#include "test_page.h"

namespace gourd::testkit {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

HttpAnswer httpGet(unsigned short port, const std::string& target, double seconds) {
  net::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(asDuration(seconds));
  HttpAnswer answer;
  http::request<http::empty_body> request{http::verb::get, target, 11};
  request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  http::response<http::string_body> response;
  beast::flat_buffer buffer;
  stream.async_connect(loopback(port), [&](beast::error_code ec) {
    if (ec) return;
    http::async_write(stream, request, [&](beast::error_code e, std::size_t) {
      if (e) return;
      http::async_read(stream, buffer, response, [&](beast::error_code r, std::size_t) {
        if (r) return;
        answer.status = static_cast<int>(response.result_int());
        answer.body = response.body();
        answer.contentType = std::string(response[http::field::content_type]);
      });
    });
  });
  io.run();
  return answer;
}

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
      closed_.back() = true;
      continue;
    }
    drain(sockets_.size() - 1);
  }
}

void HeldConnections::drain(std::size_t i) {
  sockets_[i].async_read_some(net::buffer(sink_), [this, i](beast::error_code ec, std::size_t) {
    if (ec) {
      closed_[i] = true;
      return;
    }
    drain(i);
  });
}

int HeldConnections::closedAfter(double seconds) {
  io_.restart();
  io_.run_for(asDuration(seconds));
  return static_cast<int>(std::count(closed_.begin(), closed_.end(), true));
}

}  // namespace gourd::testkit
