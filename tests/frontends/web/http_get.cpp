// An HTTP GET at a server, beside the test page (in a file of its own:
// Beast's HTTP client code compiles slowly).
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <string>

#include "frontends/web/tcp_socket.h"
#include "test_page.h"

namespace gourd::testkit {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

HttpAnswer httpGet(unsigned short port, const std::string& target, double seconds) {
  net::io_context io;
  web::TcpSocket stream(io);
  net::steady_timer deadline(io, asDuration(seconds));
  deadline.async_wait([&](beast::error_code ec) {
    if (!ec) stream.close(ec);
  });
  HttpAnswer answer;
  http::request<http::empty_body> request{http::verb::get, target, 11};
  request.set(http::field::host, "127.0.0.1:" + std::to_string(port));
  http::response<http::string_body> response;
  beast::flat_buffer buffer;
  // Every way the exchange ends stops the deadline, so that run() returns.
  const auto end = [&] { deadline.cancel(); };
  stream.async_connect(loopback(port), [&](beast::error_code ec) {
    if (ec) return end();
    http::async_write(stream, request, [&](beast::error_code e, std::size_t) {
      if (e) return end();
      http::async_read(stream, buffer, response, [&](beast::error_code r, std::size_t) {
        end();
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

}  // namespace gourd::testkit
