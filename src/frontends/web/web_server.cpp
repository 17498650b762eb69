// Accepting connections and keeping the games.
#include "frontends/web/web_server.h"

#include <unistd.h>
#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/beast/websocket/rfc6455.hpp>
#include <csignal>
#include <stdexcept>

#include "frontends/web/http_connection.h"
#include "frontends/web/refused_game.h"

namespace gourd::web {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

// Accepting without descriptors fails again at once: wait, longer each time.
constexpr std::chrono::milliseconds kFirstAcceptPause{10};
constexpr std::chrono::milliseconds kLongestAcceptPause{1000};
constexpr std::string_view kFullText = "This server is playing as many games as it can (";
constexpr std::string_view kNoThreadText = "This server cannot start another game just now. Try again in a while.";

// Out of descriptors or memory: accepting again at once would fail again.
bool wantsPause(const beast::error_code& ec) {
  return ec == net::error::no_descriptors || ec == boost::system::errc::too_many_files_open_in_system ||
         ec == net::error::no_buffer_space || ec == net::error::no_memory;
}

}  // namespace

// The brackets keep an IPv6 address's own colons apart from the one before the port.
std::string addressOf(const tcp::endpoint& endpoint) {
  const std::string address = endpoint.address().to_string();
  return (endpoint.address().is_v6() ? "[" + address + "]" : address) + ":" + std::to_string(endpoint.port());
}

// Both sides of the own-address comparison are lowered here, but the entries of `allowed` are
// compared as they stand, so they must already be in lower case to match.
bool originAllowed(std::string_view origin, std::string_view host, const std::vector<std::string>& allowed) {
  if (origin.empty()) return false;
  const std::string from = lowerCase(origin);
  for (const std::string& other : allowed)
    if (from == other) return true;
  if (host.empty()) return false;
  const std::string own = lowerCase(host);
  // The lengths must add up exactly: a host of 9 characters takes an origin of 16 or 17. Without
  // that, any longer name that merely ends in the host would pass.
  for (const std::string_view scheme : {"http://", "https://"})
    if (from.size() == scheme.size() + own.size() && from.starts_with(scheme) && from.ends_with(own)) return true;
  return false;
}

// With no log given, log_ refers to the server's own quiet_, so the rest of the code never tests
// for null. The hello is built once here and copied for each refused game.
Server::Server(const ServeOptions& options, const picture::Font& font, GameBody body, ServerLog* log)
    : options_(options), log_(log ? *log : quiet_) {
  setup_.body = std::move(body);
  setup_.hello = helloRecord(font, options.limits.maxMessageBytes, options.volume);
  setup_.limits = options.limits;
  setup_.startTimeOfDay = options.startTimeOfDay;
}

// Game threads post to io_ when they finish, so each is joined here, before the members are
// destroyed.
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
  // Only the first address found is tried. Below, each step runs only if the one before succeeded,
  // so `ec` still holds the first failure when it is thrown.
  const tcp::endpoint endpoint = found.begin()->endpoint();
  const std::string where = options_.host + ":" + options_.port;
  acceptor_.open(endpoint.protocol(), ec);
  if (!ec) acceptor_.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(net::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("cannot listen on " + where + ": " + ec.message());
  hostNames_.emplace(endpoint.address(), options_.host, options_.hostNames);
  // Asked of the socket, not taken from the options: with port 0 the system picks the port, and
  // only the socket knows it.
  return acceptor_.local_endpoint();
}

void Server::run() {
  // Keeps io_.run() from returning while games play on their own threads and io_ has nothing else
  // to wait for. shutDown() or the last reap() lets go of it.
  work_.emplace(io_.get_executor());
  accept();
  io_.run();
  for (auto& [id, game] : running_)
    if (game.thread.joinable()) game.thread.join();
  running_.clear();
}

void Server::stop() {
  // Posted, so that shutDown() touches the maps and the acceptor on the serving thread only.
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
  acceptor_.async_accept(io_, [this](beast::error_code ec, TcpSocket socket) {
    if (shuttingDown_) return;
    if (wantsPause(ec)) return acceptLater(ec);
    // Any result other than a lack of resources ends the run of failures: the next pause starts
    // short again and is logged again.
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
  // Doubles from 0: the clamp makes the first pause 10 ms, then 20, 40 and so on to 640, and 1000
  // from there on.
  acceptPause_ = std::clamp(2 * acceptPause_, kFirstAcceptPause, kLongestAcceptPause);
  acceptTimer_.expires_after(acceptPause_);
  acceptTimer_.async_wait([this](beast::error_code ec) {
    if (!ec && !shuttingDown_) accept();
  });
}

// A connection that does not come to a game in time goes; when there are
// too many at once, the one that has waited longest goes first.
std::uint64_t Server::makeRoom() {
  // Ids only grow, so the map's first entry is the oldest. An entry whose connection is already
  // gone is just erased, without a log line.
  while (connections_.size() >= options_.limits.maxPendingConnections) {
    const auto oldest = connections_.begin();
    if (auto connection = oldest->second.lock()) {
      log_.refused(Refusal::pending, connection->peer(),
                   "closed for a newer one, " + std::to_string(connections_.size()) + " not playing");
      connection->close();
    }
    connections_.erase(oldest);
  }
  // The id is not in the map yet: the caller adds it and then updates pendingCount_.
  return ++nextConnection_;
}

void Server::admit(TcpSocket socket) {
  const std::uint64_t id = makeRoom();
  const std::shared_ptr<Pending> connection = answerRequests(*this, id, std::move(socket));
  // The map keeps a weak pointer, so being listed here does not keep a connection alive.
  connections_.emplace(id, connection);
  pendingCount_ = connections_.size();
}

void Server::forget(std::uint64_t connection) {
  connections_.erase(connection);
  pendingCount_ = connections_.size();
}

void Server::refuseGame(TcpSocket socket, Upgrade upgrade, const std::string& text) {
  if (shuttingDown_) return;
  std::string records = setup_.hello;
  appendNotice(records, Notice::serverFull, text);
  const std::uint64_t id = makeRoom();
  // Taken before the call below, which moves the socket away.
  const std::string peer = peerOf(socket);
  auto refusal =
      std::make_shared<RefusedGame>(*this, id, std::move(socket), peer, asDuration(options_.limits.requestSeconds));
  connections_.emplace(id, refusal);
  pendingCount_ = connections_.size();
  refusal->start(std::move(upgrade), std::move(records));
}

void Server::startGame(TcpSocket socket, Upgrade upgrade, const std::string& peer) {
  if (shuttingDown_) return;
  if (running_.size() >= options_.limits.maxGames) {
    log_.refused(Refusal::full, peer, std::to_string(running_.size()) + " games playing");
    return refuseGame(std::move(socket), std::move(upgrade),
                      std::string(kFullText) + std::to_string(options_.limits.maxGames) + "). Try again in a while.");
  }
  beast::error_code ec;
  // Read while the socket is still whole: the bare descriptor needs its protocol again when a
  // socket is made from it.
  const tcp protocol = socket.local_endpoint(ec).protocol();
  if (ec) return;
  const std::uint64_t id = ++nextGame_;
  auto session = std::make_shared<GameSession>(id, setup_, log_, peer, running_.size() + 1);
  // Takes the connection off the server's io_context so that the game can use it on its own
  // thread. From here no object closes the descriptor until a new socket takes it over.
  const auto descriptor = socket.release(ec);
  if (ec) return;
  // Shared rather than moved into the thread's function, so that the handler below still has the
  // request if the thread cannot start.
  auto request = std::make_shared<Upgrade>(std::move(upgrade));
  try {
    std::thread thread([this, session, descriptor, protocol, request] {
      session->run(descriptor, protocol, *request);
      // A thread cannot join itself, so it asks the serving thread to. Even a game that ends at
      // once is in running_ by then, since reap() can run only after this method returns.
      net::post(io_, [this, id = session->id()] { reap(id); });
    });
    running_.emplace(id, RunningGame{session, std::move(thread)});
  } catch (const std::system_error& e) {
    log_.refused(Refusal::full, peer, std::string("no thread could be started for its game: ") + e.what());
    TcpSocket back(io_);
    back.assign(protocol, descriptor, ec);
    // No socket took the descriptor back, so it is closed by hand or it would leak.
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
  // During a shutdown the last game to go releases the guard, and run() can return.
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
  // A signal and stop() may both lead here; the second call does nothing.
  if (shuttingDown_) return;
  shuttingDown_ = true;
  beast::error_code ec;
  // The waiting accept then completes with an error, and its handler sees shuttingDown_, already
  // set, and does not accept again.
  acceptor_.close(ec);
  acceptTimer_.cancel();
  signals_.cancel(ec);
  for (auto& [id, weak] : connections_)
    if (auto connection = weak.lock()) connection->close();
  for (auto& [id, game] : running_)
    game.session->end({Notice::shuttingDown, "The server is shutting down.", CloseCode::goingAway});
  // With no game left there will be no reap() to release the guard, so it is done here.
  if (running_.empty()) work_.reset();
}

}  // namespace gourd::web
