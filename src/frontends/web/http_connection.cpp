// Answering a connection's requests.
#include "frontends/web/http_connection.h"

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <optional>
#include <string_view>

#include "frontends/web/assets.h"
#include "frontends/web/deadline.h"

namespace gourd::web {

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = boost::asio::ip::tcp;

namespace {

// Limits the parser's header and buffer_ alike, and is the size of each read in drain().
constexpr std::size_t kMostHeaderBytes = 8192;
constexpr std::string_view kServerName = "gourd-feud";
// The page's own files only; its speaker is WebAssembly, which needs
// 'wasm-unsafe-eval' (it allows compiling modules, not evaluating scripts).
constexpr std::string_view kSecurityPolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; base-uri 'none'; frame-ancestors 'none'";
constexpr std::string_view kAllowed = "GET, HEAD";
// After an answer that ends a connection, what the client still sends is
// read and dropped for this long, so that closing does not reset the
// connection before the client has read the answer.
constexpr double kLingerSeconds = 2;

// Beast of this version speaks boost::string_view.
std::string_view plain(beast::string_view s) { return {s.data(), s.size()}; }
beast::string_view beastView(std::string_view s) { return {s.data(), s.size()}; }

// Drops the query: "/play?a=1" gives "/play". Without a '?' find() returns npos and the whole
// target stays. The view points into the request, which must outlive it.
std::string_view pathOf(beast::string_view target) {
  const std::string_view t = plain(target);
  return t.substr(0, t.find('?'));
}

using Response = http::response<http::string_body>;

// Ready to send: HEAD gets the headers of what GET would get, no body.
Response finished(Response response, http::verb method) {
  // The length has to be taken before the body is cleared: for a HEAD whose GET would give 500
  // bytes, the answer has no body but still says Content-Length: 500.
  response.prepare_payload();
  if (method == http::verb::head) {
    const std::size_t length = response.body().size();
    response.body().clear();
    response.content_length(length);
  }
  return response;
}

// For refusals and paths not found. Keep-alive is off, so respond() goes on to linger() and the
// connection ends after this answer. Version and method are passed singly because an unreadable
// request has neither.
Response plainResponse(unsigned version, http::verb method, http::status status, std::string_view text) {
  Response response{status, version};
  response.set(http::field::server, beastView(kServerName));
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.set("X-Content-Type-Options", "nosniff");
  response.keep_alive(false);
  response.body() = std::string(text);
  return finished(std::move(response), method);
}

Response plainResponse(const Upgrade& request, http::status status, std::string_view text) {
  return plainResponse(request.version(), request.method(), status, text);
}

// For the health and metrics paths: no-store, as the numbers are out of date at once. Unlike a
// refusal it keeps the connection when the client asked for that.
Response countsResponse(const Upgrade& request, std::string_view type, std::string body) {
  Response response{http::status::ok, request.version()};
  response.set(http::field::server, beastView(kServerName));
  response.set(http::field::content_type, beastView(type));
  response.set(http::field::cache_control, "no-store");
  response.set("X-Content-Type-Options", "nosniff");
  response.keep_alive(request.keep_alive());
  response.body() = std::move(body);
  return finished(std::move(response), request.method());
}

Response assetResponse(const Upgrade& request, const Asset& asset) {
  Response response{http::status::ok, request.version()};
  response.set(http::field::server, beastView(kServerName));
  response.set(http::field::content_type, beastView(asset.contentType));
  // A browser may keep a copy but has to ask again before using it, so a newly built server's page
  // is not mixed with old files.
  response.set(http::field::cache_control, "no-cache");
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Content-Security-Policy", beastView(kSecurityPolicy));
  response.set("Referrer-Policy", "no-referrer");
  response.keep_alive(request.keep_alive());
  response.body() = std::string(asset.body);
  return finished(std::move(response), request.method());
}

// What a request that could not be read gets, if anything can be said.
std::optional<Response> answerToUnreadable(const beast::error_code& ec) {
  // The first error is the parser's own limit, the second a full buffer_; both mean that the
  // header did not fit. No request came out of the parser, so the answers here assume HTTP/1.1
  // (written 11) and GET.
  if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
    return plainResponse(11, http::verb::get, http::status::request_header_fields_too_large,
                         "The request's header is too large.\n");
  if (ec == http::error::body_limit)
    return plainResponse(11, http::verb::get, http::status::payload_too_large, "Nothing is taken with a request.\n");
  // Only errors of Beast's HTTP category tell of a malformed request; others come from the socket,
  // such as a close at the deadline. The two named after it belong to that category too, but mean
  // that the client stopped sending.
  if (ec.category() != http::make_error_code(http::error::bad_method).category() || ec == http::error::end_of_stream ||
      ec == http::error::partial_message)
    return std::nullopt;  // gone, timed out, or cut short: nobody to answer
  return plainResponse(11, http::verb::get, http::status::bad_request, "This is not a request this server takes.\n");
}

// Sec-WebSocket-Key: 16 bytes in base64, as every browser sends it.
bool validKey(std::string_view key) {
  constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  // 16 bytes are 22 digits, the last of them with its low four bits clear, and "==".
  if (key.size() != 24 || !key.ends_with("==")) return false;
  const std::string_view digits = key.substr(0, 22);
  if (digits.find_first_not_of(kDigits) != std::string_view::npos) return false;
  // 22 digits carry 132 bits and the key has 128, so the last digit's four low bits must be zero:
  // only A, Q, g and w (0, 16, 32 and 48) pass. The check above makes sure that find() finds the
  // digit.
  return kDigits.find(digits.back()) % 16 == 0;
}

// What the handshake would refuse, refused before a game is given for it.
std::optional<Response> answerToBadUpgrade(const Upgrade& request) {
  // A missing field reads as an empty string, which fails on its length.
  if (!validKey(plain(request[http::field::sec_websocket_key])))
    return plainResponse(request, http::status::bad_request, "A game needs a Sec-WebSocket-Key of 16 bytes.\n");
  if (request[http::field::sec_websocket_version] != "13") {
    Response response = plainResponse(request, http::status::upgrade_required, "This server speaks WebSocket 13.\n");
    // Tells the client which version to come back with.
    response.set(http::field::sec_websocket_version, "13");
    return response;
  }
  return std::nullopt;
}

}  // namespace

std::chrono::steady_clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Read once, when the connection is made, because a closed or moved socket can no longer tell its
// peer.
std::string peerOf(const TcpSocket& socket) {
  beast::error_code ec;
  const tcp::endpoint peer = socket.remote_endpoint(ec);
  return ec ? std::string("a peer gone") : addressOf(peer);
}

// A connection until it asks for a game: requests for the page answered,
// each within the request time, then the upgrade checked and handed on.
class HttpConnection : public Pending, public std::enable_shared_from_this<HttpConnection> {
 public:
  // The members are set in the order they are declared: peer_ is read from the socket before it is
  // moved, and deadline_ takes its executor from socket_ after that.
  HttpConnection(Server& server, std::uint64_t id, TcpSocket socket)
      : server_(server),
        id_(id),
        peer_(peerOf(socket)),
        socket_(std::move(socket)),
        deadline_(socket_.get_executor()) {}

  // Kept out of the constructor because shared_from_this() works only once a shared pointer owns
  // the object.
  void start() { readRequest(); }
  // Closing makes the pending read or write finish with an error. Its handler then starts nothing
  // new and lets go of its shared pointer, which is how the connection ends. Errors are ignored,
  // so a second close does no harm.
  void close() override {
    beast::error_code ec;
    socket_.close(ec);
  }
  std::string peer() const override { return peer_; }
  // Runs when the last shared pointer goes, however the connection ended, also after its socket
  // went to a game.
  ~HttpConnection() override { server_.forget(id_); }

 private:
  // A parser reads one message only, so each request gets a new one. buffer_ is kept, as it may
  // already hold the start of the next request.
  void readRequest() {
    parser_.emplace();
    parser_->header_limit(kMostHeaderBytes);
    parser_->body_limit(0);
    limitTo(server_.options_.limits.requestSeconds);
    http::async_read(socket_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRequest(ec); });
  }

  void onRequest(beast::error_code ec) {
    if (ec) {
      if (auto answer = answerToUnreadable(ec))
        refuse(std::move(*answer), Refusal::badMessage, "a request it could not read (" + ec.message() + ")");
      return;  // or else closed, timed out or cut short: the connection goes
    }
    Upgrade request = parser_->release();
    const auto host = request.find(http::field::host);
    // HTTP/1.1 requires a Host, HTTP/1.0 does not, so an older request without one goes on.
    if (host == request.end() && request.version() >= 11)
      return refuse(plainResponse(request, http::status::bad_request, "A request needs a Host.\n"), Refusal::host,
                    "no Host");
    // Comes before the upgrade and before any path is looked at, so a foreign name gets neither
    // the page nor the counts nor a game.
    if (host != request.end() && !server_.hostNames_->allows(plain(host->value())))
      return refuse(
          plainResponse(request, http::status::misdirected_request, "This server answers only to its own names.\n"),
          Refusal::host, "Host " + loggedText(plain(host->value())));
    if (websocket::is_upgrade(request)) return onUpgrade(std::move(request));
    if (request.method() != http::verb::get && request.method() != http::verb::head) {
      Response response = plainResponse(request, http::status::method_not_allowed, "Only GET is served here.\n");
      response.set(http::field::allow, beastView(kAllowed));
      return refuse(std::move(response), Refusal::badMessage, "method " + loggedText(plain(request.method_string())));
    }
    const std::string_view path = pathOf(request.target());
    if (path == Server::kHealthPath)
      return respond(countsResponse(request, "application/json", healthJson(server_.status())));
    // With metrics switched off this path falls through to the asset table like any other.
    if (path == Server::kMetricsPath && server_.options_.metrics)
      return respond(
          countsResponse(request, "text/plain; version=0.0.4; charset=utf-8", metricsText(server_.status())));
    const std::optional<Asset> asset = findAsset(path);
    if (!asset) return respond(plainResponse(request, http::status::not_found, "Nothing is served here.\n"));
    respond(assetResponse(request, *asset));
  }

  void onUpgrade(Upgrade request) {
    if (pathOf(request.target()) != Server::kGamePath)
      return respond(plainResponse(request, http::status::not_found, "Games are played at /play.\n"));
    if (!originAllowed(plain(request[http::field::origin]), plain(request[http::field::host]),
                       server_.options_.allowedOrigins))
      return refuse(
          plainResponse(request, http::status::forbidden, "This server plays only with pages of its own address.\n"),
          Refusal::origin, "Origin " + loggedText(plain(request[http::field::origin])));
    if (auto answer = answerToBadUpgrade(request))
      return refuse(std::move(*answer), Refusal::badMessage, "a WebSocket handshake it cannot take");
    // Only the socket goes to the game, not buffer_, so bytes already read past the request would
    // be lost to the WebSocket.
    if (buffer_.size() > 0)
      return refuse(plainResponse(request, http::status::bad_request,
                                  "Nothing may follow a request for a game before its answer.\n"),
                    Refusal::badMessage, "bytes sent before the handshake's answer");
    // The time limit for a request must not run on into the game.
    deadline_.cancel();
    // No further read is started here, so no handler keeps this connection once the current one
    // returns.
    server_.startGame(std::move(socket_), std::move(request), peer_);
  }

  // An answer that ends the connection, and its reason in the log.
  void refuse(Response response, Refusal reason, std::string_view detail) {
    server_.log_.refused(reason, peer_, detail);
    respond(std::move(response));
  }

  // The message is shared with the handler because async_write only refers to it, and it must live
  // until the write is done. Afterwards the connection either reads its next request or lingers;
  // after a failed write it simply goes.
  void respond(Response response) {
    auto message = std::make_shared<Response>(std::move(response));
    limitTo(server_.options_.limits.requestSeconds);
    http::async_write(socket_, *message, [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
      if (ec) return;
      if (!message->keep_alive()) return self->linger();
      self->readRequest();
    });
  }

  void linger() {
    beast::error_code ignored;
    // Tells the client that the answer is complete, while its own bytes can still be read.
    socket_.shutdown(TcpSocket::shutdown_send, ignored);
    // The shorter of the two times holds: with a request time of 10 seconds it lingers for 2, with
    // 0.5 for 0.5.
    limitTo(std::min(kLingerSeconds, server_.options_.limits.requestSeconds));
    drain();
  }

  void drain() {
    // Nothing read here is committed, and what an earlier read left is dropped, so prepare() has
    // the whole buffer each time and cannot go over its limit. The loop ends with the first error:
    // the client closing, or the deadline.
    buffer_.clear();
    socket_.async_read_some(buffer_.prepare(kMostHeaderBytes),
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (!ec) self->drain();
                            });
  }

  // The connection closes at the deadline, whatever it waits for then.
  void limitTo(double seconds) {
    // Setting a new time cancels the wait before it, whose handler then does nothing, so each step
    // replaces the limit of the last. The new wait holds the connection weakly and does not keep
    // it alive.
    deadline_.expires_after(asDuration(seconds));
    atExpiry(deadline_, weak_from_this(), [](HttpConnection& connection) { connection.close(); });
  }

  Server& server_;
  std::uint64_t id_;
  std::string peer_;
  // Declared after peer_ and before deadline_, as the constructor relies on that order.
  TcpSocket socket_;
  boost::asio::steady_timer deadline_;
  beast::flat_buffer buffer_{kMostHeaderBytes};
  // Optional so that readRequest() can build it afresh in place.
  std::optional<http::request_parser<http::empty_body>> parser_;
};

// The pending read holds the connection from start() on, so it lives even if the caller drops the
// pointer returned here.
std::shared_ptr<Pending> answerRequests(Server& server, std::uint64_t id, TcpSocket socket) {
  auto connection = std::make_shared<HttpConnection>(server, id, std::move(socket));
  connection->start();
  return connection;
}

}  // namespace gourd::web
