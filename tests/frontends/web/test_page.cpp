// The test page's WebSocket.
#include "test_page.h"

#include <algorithm>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/field.hpp>
#include <chrono>

namespace gourd::testkit {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

// Runs a WebSocket client whose asynchronous calls are made to look blocking: an operation is
// started, then runUntil turns the io_context until a flag is set or the deadline passes. Messages
// are taken only inside readUntil, one at a time, and go to the page model, so between calls
// unread data stays on the connection. The closed flag is set by a failed read or by drop, and
// ends further reading and sending.
std::chrono::steady_clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

tcp::endpoint loopback(unsigned short port) { return {net::ip::make_address("127.0.0.1"), port}; }

TestPage::TestPage(unsigned short port, const std::optional<std::string>& origin) {
  beast::error_code ec;
  socket_.next_layer().connect(loopback(port), ec);
  if (ec) return;
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const std::string from = origin.value_or("http://" + host);
  socket_.set_option(websocket::stream_base::decorator([from](websocket::request_type& request) {
    // An empty origin sends no Origin header at all, while an absent one became the server's own
    // address above.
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
  connected_ = done && !ec;
}

bool TestPage::runUntil(const std::function<bool()>& done, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + asDuration(seconds);
  while (!done()) {
    // The context stops when it has no work left and must be restarted before it runs what was
    // started since.
    if (io_.stopped()) io_.restart();
    if (io_.run_one_until(deadline) == 0) return done();
  }
  return true;
}

void TestPage::read() {
  // A WebSocket stream allows one read at a time. A read left pending by a wait that timed out is
  // picked up by the next wait.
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
    // The condition is asked once more because the close itself may have fulfilled it, as in
    // readToClose.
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
  // Binary is the default of this page, so a text frame changes it for one message only.
  socket_.binary(true);
}

void TestPage::drop() {
  beast::error_code ec;
  // Closing the TCP layer under the WebSocket sends no close frame.
  socket_.next_layer().close(ec);
  closed = true;
}

}  // namespace gourd::testkit
