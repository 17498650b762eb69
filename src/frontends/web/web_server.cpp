// Accepting, answering requests and keeping the games.
#include "frontends/web/web_server.h"

#include <unistd.h>
#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <csignal>
#include <stdexcept>

#include "frontends/web/assets.h"
#include "frontends/web/refused_game.h"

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
constexpr std::string_view kAllowed = "GET, HEAD";
// After an answer that ends a connection, what the client still sends is
// read and dropped for this long, so that closing does not reset the
// connection before the client has read the answer.
constexpr double kLingerSeconds = 2;
// Accepting without descriptors fails again at once: wait, longer each time.
constexpr std::chrono::milliseconds kFirstAcceptPause{10};
constexpr std::chrono::milliseconds kLongestAcceptPause{1000};
constexpr std::string_view kFullText = "This server is playing as many games as it can (";
constexpr std::string_view kNoThreadText = "This server cannot start another game just now. Try again in a while.";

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

using Response = http::response<http::string_body>;

// Ready to send: HEAD gets the headers of what GET would get, no body.
Response finished(Response response, http::verb method) {
  response.prepare_payload();
  if (method == http::verb::head) {
    const std::size_t length = response.body().size();
    response.body().clear();
    response.content_length(length);
  }
  return response;
}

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
  if (ec == http::error::header_limit || ec == http::error::buffer_overflow)
    return plainResponse(11, http::verb::get, http::status::request_header_fields_too_large,
                         "The request's header is too large.\n");
  if (ec == http::error::body_limit)
    return plainResponse(11, http::verb::get, http::status::payload_too_large, "Nothing is taken with a request.\n");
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
  return kDigits.find(digits.back()) % 16 == 0;
}

// What the handshake would refuse, refused before a game is given for it.
std::optional<Response> answerToBadUpgrade(const Upgrade& request) {
  if (!validKey(plain(request[http::field::sec_websocket_key])))
    return plainResponse(request, http::status::bad_request, "A game needs a Sec-WebSocket-Key of 16 bytes.\n");
  if (request[http::field::sec_websocket_version] != "13") {
    Response response = plainResponse(request, http::status::upgrade_required, "This server speaks WebSocket 13.\n");
    response.set(http::field::sec_websocket_version, "13");
    return response;
  }
  return std::nullopt;
}

std::string peerOf(const tcp::socket& socket) {
  beast::error_code ec;
  const tcp::endpoint peer = socket.remote_endpoint(ec);
  return ec ? std::string("a peer gone") : addressOf(peer);
}

// Out of descriptors or memory: accepting again at once would fail again.
bool wantsPause(const beast::error_code& ec) {
  return ec == net::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
         ec == net::error::no_buffer_space || ec == net::error::no_memory;
}

}  // namespace

std::string addressOf(const tcp::endpoint& endpoint) {
  const std::string address = endpoint.address().to_string();
  return (endpoint.address().is_v6() ? "[" + address + "]" : address) + ":" + std::to_string(endpoint.port());
}

bool originAllowed(std::string_view origin, std::string_view host, const std::vector<std::string>& allowed) {
  if (origin.empty()) return false;
  const std::string from = lowerCase(origin);
  for (const std::string& other : allowed)
    if (from == other) return true;
  if (host.empty()) return false;
  const std::string own = lowerCase(host);
  for (const std::string_view scheme : {"http://", "https://"})
    if (from.size() == scheme.size() + own.size() && from.starts_with(scheme) && from.ends_with(own)) return true;
  return false;
}

// A connection until it asks for a game: requests for the page answered,
// each within the request time, then the upgrade checked and handed on.
class HttpConnection : public Pending, public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(Server& server, std::uint64_t id, tcp::socket socket)
      : server_(server), id_(id), peer_(peerOf(socket)), stream_(std::move(socket)) {}

  void start() { readRequest(); }
  void close() override {
    beast::error_code ec;
    stream_.socket().close(ec);
  }
  std::string peer() const override { return peer_; }
  ~HttpConnection() override { server_.forget(id_); }

 private:
  void readRequest() {
    parser_.emplace();
    parser_->header_limit(kMostHeaderBytes);
    parser_->body_limit(0);
    stream_.expires_after(asDuration(server_.options_.limits.requestSeconds));
    http::async_read(stream_, buffer_, *parser_,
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
    if (host == request.end() && request.version() >= 11)
      return refuse(plainResponse(request, http::status::bad_request, "A request needs a Host.\n"), Refusal::host,
                    "no Host");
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
    if (buffer_.size() > 0)
      return refuse(plainResponse(request, http::status::bad_request,
                                  "Nothing may follow a request for a game before its answer.\n"),
                    Refusal::badMessage, "bytes sent before the handshake's answer");
    stream_.expires_never();
    server_.startGame(stream_.release_socket(), std::move(request), peer_);
  }

  // An answer that ends the connection, and its reason in the log.
  void refuse(Response response, Refusal reason, std::string_view detail) {
    server_.log_.refused(reason, peer_, detail);
    respond(std::move(response));
  }

  void respond(Response response) {
    auto message = std::make_shared<Response>(std::move(response));
    stream_.expires_after(asDuration(server_.options_.limits.requestSeconds));
    http::async_write(stream_, *message, [self = shared_from_this(), message](beast::error_code ec, std::size_t) {
      if (ec) return;
      if (!message->keep_alive()) return self->linger();
      self->readRequest();
    });
  }

  void linger() {
    beast::error_code ignored;
    stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    stream_.expires_after(asDuration(std::min(kLingerSeconds, server_.options_.limits.requestSeconds)));
    drain();
  }

  void drain() {
    buffer_.clear();
    stream_.async_read_some(buffer_.prepare(kMostHeaderBytes),
                            [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (!ec) self->drain();
                            });
  }

  Server& server_;
  std::uint64_t id_;
  std::string peer_;
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_{kMostHeaderBytes};
  std::optional<http::request_parser<http::empty_body>> parser_;
};

Server::Server(const ServeOptions& options, const picture::Font& font, GameBody body, ServerLog* log)
    : options_(options), log_(log ? *log : quiet_) {
  setup_.body = std::move(body);
  setup_.hello = helloRecord(font, options.limits.maxMessageBytes, options.volume);
  setup_.limits = options.limits;
  setup_.startTimeOfDay = options.startTimeOfDay;
}

Server::~Server() {
  for (auto& [id, game] : running_) {
    game.session->end({Notice::shuttingDown, "The server is shutting down.", CloseCode::goingAway});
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
  hostNames_.emplace(endpoint.address(), options_.host, options_.hostNames);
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

// SIGHUP too: a terminal closed or a session ended is no reason to cut the
// games short without a word.
void Server::stopOnSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) signals_.add(signal);
  signals_.async_wait([this](beast::error_code ec, int) {
    if (!ec) shutDown();
  });
}

void Server::accept() {
  acceptor_.async_accept([this](beast::error_code ec, tcp::socket socket) {
    if (shuttingDown_) return;
    if (wantsPause(ec)) return acceptLater(ec);
    acceptPause_ = {};
    if (!ec) admit(std::move(socket));
    accept();
  });
}

// The games and connections already there go on meanwhile.
void Server::acceptLater(const beast::error_code& error) {
  ++acceptFailures_;
  if (acceptPause_.count() == 0)
    log_.line("cannot accept connections for now (" + error.message() + "); the games playing go on");
  acceptPause_ = std::clamp(2 * acceptPause_, kFirstAcceptPause, kLongestAcceptPause);
  acceptTimer_.expires_after(acceptPause_);
  acceptTimer_.async_wait([this](beast::error_code ec) {
    if (!ec && !shuttingDown_) accept();
  });
}

// A connection that does not come to a game in time goes; when there are
// too many at once, the one that has waited longest goes first.
std::uint64_t Server::makeRoom() {
  while (connections_.size() >= options_.limits.maxPendingConnections) {
    const auto oldest = connections_.begin();
    if (auto connection = oldest->second.lock()) {
      log_.refused(Refusal::pending, connection->peer(),
                   "closed for a newer one, " + std::to_string(connections_.size()) + " not playing");
      connection->close();
    }
    connections_.erase(oldest);
  }
  return ++nextConnection_;
}

void Server::admit(tcp::socket socket) {
  const std::uint64_t id = makeRoom();
  auto connection = std::make_shared<HttpConnection>(*this, id, std::move(socket));
  connections_.emplace(id, connection);
  pendingCount_ = connections_.size();
  connection->start();
}

void Server::forget(std::uint64_t connection) {
  connections_.erase(connection);
  pendingCount_ = connections_.size();
}

void Server::refuseGame(tcp::socket socket, Upgrade upgrade, const std::string& text) {
  if (shuttingDown_) return;
  std::string records = setup_.hello;
  appendNotice(records, Notice::serverFull, text);
  const std::uint64_t id = makeRoom();
  const std::string peer = peerOf(socket);
  auto refusal =
      std::make_shared<RefusedGame>(*this, id, std::move(socket), peer, asDuration(options_.limits.requestSeconds));
  connections_.emplace(id, refusal);
  pendingCount_ = connections_.size();
  refusal->start(std::move(upgrade), std::move(records));
}

void Server::startGame(tcp::socket socket, Upgrade upgrade, const std::string& peer) {
  if (shuttingDown_) return;
  if (running_.size() >= options_.limits.maxGames) {
    log_.refused(Refusal::full, peer, std::to_string(running_.size()) + " games playing");
    return refuseGame(std::move(socket), std::move(upgrade),
                      std::string(kFullText) + std::to_string(options_.limits.maxGames) + "). Try again in a while.");
  }
  beast::error_code ec;
  const tcp protocol = socket.local_endpoint(ec).protocol();
  if (ec) return;
  const std::uint64_t id = ++nextGame_;
  auto session = std::make_shared<GameSession>(id, setup_, log_, peer, running_.size() + 1);
  const auto descriptor = socket.release(ec);
  if (ec) return;
  auto request = std::make_shared<Upgrade>(std::move(upgrade));
  try {
    std::thread thread([this, session, descriptor, protocol, request] {
      session->run(descriptor, protocol, *request);
      net::post(io_, [this, id = session->id()] { reap(id); });
    });
    running_.emplace(id, RunningGame{session, std::move(thread)});
  } catch (const std::system_error& e) {
    log_.refused(Refusal::full, peer, std::string("no thread could be started for its game: ") + e.what());
    tcp::socket back(io_);
    back.assign(protocol, descriptor, ec);
    if (ec) {
      ::close(descriptor);
      return;
    }
    return refuseGame(std::move(back), std::move(*request), std::string(kNoThreadText));
  }
  games_ = running_.size();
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
  status.capacity = options_.limits.maxGames;
  status.pending = connections_.size();
  status.gamesStarted = nextGame_;
  for (std::size_t i = 0; i < kRefusalKinds; ++i) status.refusals[i] = log_.refusals(static_cast<Refusal>(i));
  status.logLinesDropped = log_.dropped();
  status.recordingsFailed = log_.recordingsFailed();
  return status;
}

// Nothing new is taken; every connection not playing is closed at once,
// and every game is told and ends at its next step.
void Server::shutDown() {
  if (shuttingDown_) return;
  shuttingDown_ = true;
  beast::error_code ec;
  acceptor_.close(ec);
  acceptTimer_.cancel();
  signals_.cancel(ec);
  for (auto& [id, weak] : connections_)
    if (auto connection = weak.lock()) connection->close();
  for (auto& [id, game] : running_)
    game.session->end({Notice::shuttingDown, "The server is shutting down.", CloseCode::goingAway});
  if (running_.empty()) work_.reset();
}

}  // namespace gourd::web
