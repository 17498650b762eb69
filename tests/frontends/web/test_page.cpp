// The test page's WebSocket and the raw pokes.
#include "test_page.h"

#include <algorithm>
#include <boost/asio/connect.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdlib>

namespace gourd::testkit {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

std::chrono::steady_clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

tcp::endpoint local(unsigned short port) { return {net::ip::make_address("127.0.0.1"), port}; }

}  // namespace

TestPage::TestPage(unsigned short port, std::optional<std::string> origin) {
  beast::error_code ec;
  beast::get_lowest_layer(socket_).expires_after(std::chrono::seconds(10));
  beast::get_lowest_layer(socket_).socket().connect(local(port), ec);
  if (ec) return;
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const std::string from = origin.value_or("http://" + host);
  socket_.set_option(websocket::stream_base::decorator([from](websocket::request_type& request) {
    if (!from.empty()) request.set(http::field::origin, from);
  }));
  socket_.set_option(websocket::permessage_deflate{false, true});
  socket_.binary(true);
  bool done = false;
  socket_.async_handshake(host, "/play", [&](beast::error_code e) {
    ec = e;
    done = true;
  });
  runUntil([&] { return done; }, 10);
  beast::get_lowest_layer(socket_).expires_never();
  connected_ = done && !ec;
}

bool TestPage::runUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + asDuration(seconds);
  while (!done()) {
    if (io_.stopped()) io_.restart();
    if (io_.run_one_until(deadline) == 0) return done();
  }
  return true;
}

void TestPage::read() {
  if (reading_ || closed) return;
  reading_ = true;
  socket_.async_read(buffer_, [this](beast::error_code ec, std::size_t) {
    reading_ = false;
    if (ec) {
      closed = true;
      closeCode = socket_.reason().code;
      return;
    }
    if (!model.apply(beast::buffers_to_string(buffer_.data()))) broken = true;
    buffer_.consume(buffer_.size());
  });
}

bool TestPage::readUntil(const std::function<bool(const web::PageModel&)>& done, double seconds) {
  if (!connected_) return false;
  const auto deadline = std::chrono::steady_clock::now() + asDuration(seconds);
  while (!done(model)) {
    if (closed || std::chrono::steady_clock::now() >= deadline) return done(model);
    read();
    const double left = std::chrono::duration<double>(deadline - std::chrono::steady_clock::now()).count();
    runUntil([&] { return !reading_; }, std::max(left, 0.0));
  }
  return true;
}

bool TestPage::readToClose(double seconds) {
  readUntil([&](const web::PageModel&) { return closed; }, seconds);
  return closed;
}

void TestPage::send(const std::string& message, bool binary) {
  if (!connected_ || closed) return;
  socket_.binary(binary);
  bool done = false;
  socket_.async_write(net::buffer(message), [&](beast::error_code, std::size_t) { done = true; });
  runUntil([&] { return done; }, 10);
  socket_.binary(true);
}

void TestPage::drop() {
  beast::error_code ec;
  beast::get_lowest_layer(socket_).socket().close(ec);
  closed = true;
}

HttpAnswer httpGet(unsigned short port, const std::string& target, double seconds) {
  net::io_context io;
  beast::tcp_stream stream(io);
  stream.expires_after(asDuration(seconds));
  HttpAnswer answer;
  http::request<http::empty_body> request{http::verb::get, target, 11};
  request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  http::response<http::string_body> response;
  beast::flat_buffer buffer;
  stream.async_connect(local(port), [&](beast::error_code ec) {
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
  socket.connect(local(port), ec);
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
  socket.connect(local(port), ec);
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
    sockets_.back().connect(local(port), ec);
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
