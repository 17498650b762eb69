// Accepting, answering requests and keeping the games.
#include "frontends/web/web_server.h"

#include <unistd.h>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <csignal>

#include <stdexcept>

#include "frontends/web/assets.h"

namespace gourd::web {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t kMostHeaderBytes = 8192;
constexpr std::string_view kServerName = "gourd-feud";
// The page's own files only; its speaker is WebAssembly, which needs
// 'wasm-unsafe-eval' (it allows compiling modules, not evaluating scripts).
constexpr std::string_view kSecurityPolicy =
    "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; base-uri 'none'; frame-ancestors 'none'";

std::chrono::steady_clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// Beast of this version speaks boost::string_view.
std::string_view plain(beast::string_view s) { return {s.data(), s.size()}; }
beast::string_view beastView(std::string_view s) { return {s.data(), s.size()}; }

std::string_view pathOf(beast::string_view target) {
  const std::string_view t = plain(target);
  return t.substr(0, t.find('?'));
}

http::response<http::string_body> plainResponse(const Upgrade& request, http::status status, std::string_view text) {
  http::response<http::string_body> response{status, request.version()};
  response.set(http::field::server, beastView(kServerName));
  response.set(http::field::content_type, "text/plain; charset=utf-8");
  response.set("X-Content-Type-Options", "nosniff");
  response.keep_alive(false);
  response.body() = std::string(text);
  response.prepare_payload();
  return response;
}

http::response<http::string_body> countsResponse(const Upgrade& request, std::string_view type, std::string body) {
  http::response<http::string_body> response{http::status::ok, request.version()};
  response.set(http::field::server, beastView(kServerName));
  response.set(http::field::content_type, beastView(type));
  response.set(http::field::cache_control, "no-store");
  response.set("X-Content-Type-Options", "nosniff");
  response.keep_alive(request.keep_alive());
  const std::size_t length = body.size();
  if (request.method() != http::verb::head) response.body() = std::move(body);
  response.prepare_payload();
  if (request.method() == http::verb::head) response.content_length(length);
  return response;
}

http::response<http::string_body> assetResponse(const Upgrade& request, const Asset& asset) {
  http::response<http::string_body> response{http::status::ok, request.version()};
  response.set(http::field::server, beastView(kServerName));
  response.set(http::field::content_type, beastView(asset.contentType));
  response.set(http::field::cache_control, "no-cache");
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Content-Security-Policy", beastView(kSecurityPolicy));
  response.set("Referrer-Policy", "no-referrer");
  response.keep_alive(request.keep_alive());
  if (request.method() != http::verb::head) response.body() = std::string(asset.body);
  response.prepare_payload();
  if (request.method() == http::verb::head) response.content_length(asset.body.size());
  return response;
}

}  // namespace

std::string addressOf(const tcp::endpoint& endpoint) {
  const std::string address = endpoint.address().to_string();
  return (endpoint.address().is_v6() ? "[" + address + "]" : address) + ":" + std::to_string(endpoint.port());
}

bool originAllowed(std::string_view origin, std::string_view host, const std::vector<std::string>& allowed) {
  if (origin.empty()) return false;
  for (const std::string& other : allowed)
    if (origin == other) return true;
  if (host.empty()) return false;
  for (const std::string_view scheme : {"http://", "https://"})
    if (origin.size() == scheme.size() + host.size() && origin.starts_with(scheme) && origin.ends_with(host))
      return true;
  return false;
}

// A connection until it asks for a game: requests for the page answered,
// each within the request time, then the upgrade checked and handed on.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(Server& server, std::uint64_t id, tcp::socket socket)
      : server_(server), id_(id), stream_(std::move(socket)) {}

  void start() { readRequest(); }
  void close() {
    beast::error_code ec;
    stream_.socket().close(ec);
  }
  ~HttpConnection() { server_.forget(id_); }
  std::string peer() const {
    beast::error_code ec;
    return addressOf(stream_.socket().remote_endpoint(ec));
  }

 private:
  void readRequest() {
    parser_.emplace();
    parser_->header_limit(kMostHeaderBytes);
    parser_->body_limit(0);
    stream_.expires_after(asDuration(server_.options_.requestSeconds));
    http::async_read(stream_, buffer_, *parser_,
                     [self = shared_from_this()](beast::error_code ec, std::size_t) { self->onRequest(ec); });
  }

  void onRequest(beast::error_code ec) {
    if (ec) return;  // closed, timed out or not HTTP: the connection goes
    Upgrade request = parser_->release();
    if (websocket::is_upgrade(request)) return onUpgrade(std::move(request));
    if (request.method() != http::verb::get && request.method() != http::verb::head)
      return respond(plainResponse(request, http::status::method_not_allowed, "Only GET is served here.\n"));
    const std::string_view path = pathOf(request.target());
    if (path == Server::kHealthPath)
      return respond(countsResponse(request, "application/json", healthJson(server_.status())));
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
                       server_.options_.allowedOrigins)) {
      server_.log_.refused(Refusal::origin, peer(), "Origin " + loggedText(plain(request[http::field::origin])));
      return respond(
          plainResponse(request, http::status::forbidden, "This server plays only with pages of its own address.\n"));
    }
    stream_.expires_never();
    server_.startGame(stream_.release_socket(), std::move(request));
  }

  void respond(http::response<http::string_body> response) {
    auto message = std::make_shared<http::response<http::string_body>>(std::move(response));
    stream_.expires_after(asDuration(server_.options_.requestSeconds));
    http::async_write(stream_, *message, [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
      if (ec || !message->keep_alive()) {
        beast::error_code ignored;
        self->stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
        return;
      }
      self->readRequest();
    });
  }

  Server& server_;
  std::uint64_t id_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_{kMostHeaderBytes};
  std::optional<http::request_parser<http::empty_body>> parser_;
};

// A game asked for while the server is full: the page is told so over the
// WebSocket it asked for (a browser shows nothing of a refused handshake).
class RefusedGame : public std::enable_shared_from_this<RefusedGame> {
 public:
  RefusedGame(tcp::socket socket, double seconds) : socket_(std::move(socket)) {
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = asDuration(seconds);
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    socket_.set_option(timeout);
    socket_.binary(true);
    beast::get_lowest_layer(socket_).expires_after(asDuration(seconds));
  }

  void start(Upgrade request, std::string records) {
    request_ = std::move(request);
    records_ = std::move(records);
    socket_.async_accept(request_, [self = shared_from_this()](beast::error_code ec) {
      if (ec) return;
      self->socket_.async_write(net::buffer(self->records_), [self](beast::error_code e, std::size_t) {
        if (e) return;
        self->socket_.async_close(websocket::close_code::try_again_later, [self](beast::error_code) {});
      });
    });
  }

 private:
  WebSocket socket_;
  Upgrade request_;
  std::string records_;
};

Server::Server(const ServeOptions& options, const picture::Font& font, GameBody body, ServerLog* log)
    : options_(options), log_(log ? *log : quiet_) {
  setup_.body = std::move(body);
  setup_.hello = helloRecord(font, options.maxMessageBytes);
  setup_.limits.idleSeconds = options.idleSeconds;
  setup_.limits.messagesPerSecond = options.messagesPerSecond;
  setup_.limits.messageBurst = options.messageBurst;
  setup_.maxMessageBytes = options.maxMessageBytes;
  setup_.handshakeSeconds = options.requestSeconds;
  setup_.startTimeOfDay = options.startTimeOfDay;
}

Server::~Server() {
  for (auto& [id, game] : running_) {
    game.session->end({Notice::shuttingDown, "The server is shutting down.", websocket::close_code::going_away});
    if (game.thread.joinable()) game.thread.join();
  }
}

tcp::endpoint Server::listen() {
  beast::error_code ec;
  tcp::resolver resolver(io_);
  const auto found = resolver.resolve(options_.host, options_.port, tcp::resolver::passive, ec);
  if (ec || found.empty()) throw std::runtime_error("cannot find the address " + options_.host + ": " + ec.message());
  const tcp::endpoint endpoint = found.begin()->endpoint();
  const std::string where = options_.host + ":" + options_.port;
  acceptor_.open(endpoint.protocol(), ec);
  if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("cannot listen on " + where + ": " + ec.message());
  return acceptor_.local_endpoint();
}

void Server::run() {
  work_.emplace(io_.get_executor());
  accept();
  io_.run();
  for (auto& [id, game] : running_)
    if (game.thread.joinable()) game.thread.join();
  running_.clear();
}

void Server::stop() {
  net::post(io_, [this] { shutDown(); });
}

void Server::stopOnSignals() {
  signals_.add(SIGINT);
  signals_.add(SIGTERM);
  signals_.async_wait([this](beast::error_code ec, int) {
    if (!ec) shutDown();
  });
}

void Server::accept() {
  acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (shuttingDown_) return;
    if (!ec) admit(std::move(socket));
    accept();
  });
}

// A connection that does not come to a game in time goes; when there are
// too many at once, the one that has waited longest goes first.
void Server::admit(tcp::socket socket) {
  while (connections_.size() >= options_.maxPendingConnections) {
    const auto oldest = connections_.begin();
    if (auto connection = oldest->second.lock()) {
      log_.refused(Refusal::pending, connection->peer(),
                   "closed for a newer one, " + std::to_string(connections_.size()) + " not yet playing");
      connection->close();
    }
    connections_.erase(oldest);
  }
  const std::uint64_t id = ++nextConnection_;
  auto connection = std::make_shared<HttpConnection>(*this, id, std::move(socket));
  connections_.emplace(id, connection);
  pendingCount_ = connections_.size();
  connection->start();
}

void Server::forget(std::uint64_t connection) {
  connections_.erase(connection);
  pendingCount_ = connections_.size();
}

void Server::refuseGame(tcp::socket socket, Upgrade upgrade) {
  beast::error_code ec;
  log_.refused(Refusal::full, addressOf(socket.remote_endpoint(ec)),
               std::to_string(running_.size()) + " games playing");
  std::string records = setup_.hello;
  appendNotice(records, Notice::serverFull,
               "This server is playing as many games as it can (" + std::to_string(options_.maxGames) +
                   "). Try again in a while.");
  std::make_shared<RefusedGame>(std::move(socket), options_.requestSeconds)
      ->start(std::move(upgrade), std::move(records));
}

void Server::startGame(tcp::socket socket, Upgrade upgrade) {
  if (shuttingDown_) return;
  if (running_.size() >= options_.maxGames) return refuseGame(std::move(socket), std::move(upgrade));
  beast::error_code ec;
  const tcp::endpoint peer = socket.remote_endpoint(ec);
  const tcp protocol = socket.local_endpoint(ec).protocol();
  if (ec) return;
  const std::uint64_t id = ++nextGame_;
  auto session = std::make_shared<GameSession>(id, setup_, log_);
  const auto descriptor = socket.release(ec);
  if (ec) return;
  try {
    std::thread thread([this, session, descriptor, protocol, upgrade = std::move(upgrade)]() mutable {
      session->run(descriptor, protocol, std::move(upgrade));
      net::post(io_, [this, id = session->id()] { reap(id); });
    });
    running_.emplace(id, RunningGame{session, std::move(thread)});
  } catch (const std::system_error&) {
    ::close(descriptor);
    log_.line("game " + std::to_string(id) + ": no thread could be started for it");
    return;
  }
  games_ = running_.size();
  log_.line("game " + std::to_string(id) + " from " + addressOf(peer) + " started (" + std::to_string(running_.size()) +
            " playing)");
}

void Server::reap(std::uint64_t game) {
  const auto found = running_.find(game);
  if (found == running_.end()) return;
  if (found->second.thread.joinable()) found->second.thread.join();
  running_.erase(found);
  games_ = running_.size();
  if (shuttingDown_ && running_.empty()) work_.reset();
}

ServerStatus Server::status() const {
  ServerStatus status;
  status.games = running_.size();
  status.capacity = options_.maxGames;
  status.pending = connections_.size();
  status.gamesStarted = nextGame_;
  for (std::size_t i = 0; i < kRefusalKinds; ++i) status.refusals[i] = log_.refusals(static_cast<Refusal>(i));
  status.logLinesDropped = log_.dropped();
  status.recordingsFailed = log_.recordingsFailed();
  return status;
}

// Nothing new is taken; every game is told and ends at its next step.
void Server::shutDown() {
  if (shuttingDown_) return;
  shuttingDown_ = true;
  beast::error_code ec;
  acceptor_.close(ec);
  signals_.cancel(ec);
  for (auto& [id, weak] : connections_)
    if (auto connection = weak.lock()) connection->close();
  for (auto& [id, game] : running_)
    game.session->end({Notice::shuttingDown, "The server is shutting down.", websocket::close_code::going_away});
  if (running_.empty()) work_.reset();
}

}  // namespace gourd::web
