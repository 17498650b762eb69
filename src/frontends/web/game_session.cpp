// A game from handshake to close.
#include "frontends/web/game_session.h"

#include <boost/asio/post.hpp>
#include <boost/beast/http/field.hpp>
#include <chrono>
#include <string>

#include "core/program_end.h"
#include "frontends/live/run_live.h"

namespace gourd::web {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

namespace {

// A page that vanished without closing is noticed after this long: the
// WebSocket pings it at half of it.
constexpr std::chrono::seconds kSilentPage{30};
constexpr double kCloseSeconds = 2;
// What the system may hold for a page beyond what the game holds
// (Limits::mostUnsentBytes); a game's updates need far less a second.
constexpr int kSendBufferBytes = 256 * 1024;
// Compression of what goes to the page, kept small per game: a window of
// 2^13 bytes holds several screens' worth of updates.
constexpr int kDeflateWindowBits = 13;
constexpr int kDeflateLevel = 6;
// By zlib's formula the window and this level give a compressor state of 2^(13+2) + 2^(4+9) =
// 32768 + 8192 bytes, about 40 KB for each game.
constexpr int kDeflateMemoryLevel = 4;

// Must run before async_accept: the time limit, the compression offer and the server name all take
// part in the handshake.
void configure(WebSocket& socket, const GameSetup& setup) {
  websocket::stream_base::timeout timeout{};
  timeout.handshake_timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(setup.limits.requestSeconds));
  timeout.idle_timeout = kSilentPage;
  timeout.keep_alive_pings = true;
  socket.set_option(timeout);
  websocket::permessage_deflate deflate;
  deflate.server_enable = true;
  deflate.server_max_window_bits = kDeflateWindowBits;
  deflate.compLevel = kDeflateLevel;
  deflate.memLevel = kDeflateMemoryLevel;
  socket.set_option(deflate);
  socket.read_message_max(setup.limits.maxMessageBytes);
  static_assert(static_cast<std::uint16_t>(CloseCode::tooBig) == websocket::close_code::too_big,
                "the page words the close that the WebSocket makes over the limit");
  socket.binary(true);
  socket.auto_fragment(false);
  socket.set_option(websocket::stream_base::decorator(
      [](websocket::response_type& response) { response.set(beast::http::field::server, "gourd-feud"); }));
}

}  // namespace

GameSession::GameSession(std::uint64_t id, const GameSetup& setup, ServerLog& log, std::string peer,
                         std::size_t playing)
    : id_(id), setup_(setup), log_(log), peer_(std::move(peer)), playing_(playing) {}

// Callable from any thread because it only posts: over_, backend_ and early_ are touched by
// handlers of io_, which run on the game's thread, so they need no lock. The session has to
// outlive the call, as the handler holds a bare pointer to it.
void GameSession::end(GameStop stop) {
  net::post(io_, [this, stop = std::move(stop)]() mutable {
    if (over_) return;
    if (backend_) {
      backend_->endGame(std::move(stop));
    } else {
      // Kept for startBackend in play(); a second stop before then replaces the first.
      early_ = std::move(stop);  // still shaking hands
    }
  });
}

void GameSession::run(tcp::socket::native_handle_type descriptor, tcp protocol, const Upgrade& upgrade) {
  beast::error_code ec;
  TcpSocket raw(io_);
  raw.assign(protocol, descriptor, ec);
  if (ec) return;
  // An error here is not looked at: the buffer size is a wish, and the accept handler overwrites
  // ec with its own result.
  raw.set_option(net::socket_base::send_buffer_size(kSendBufferBytes), ec);
  WebSocket socket(std::move(raw));
  configure(socket, setup_);
  bool accepted = false;
  socket.async_accept(upgrade, [&](beast::error_code e) {
    ec = e;
    accepted = true;
  });
  // Drives the handshake on this thread. The same loop runs stops posted by end(), which land in
  // early_ as there is no backend yet. run_one() gives 0 when io_ has no work left, so a handshake
  // that can never finish does not hang the thread.
  while (!accepted && io_.run_one() > 0) {
  }
  if (!accepted || ec) {
    log_.refused(Refusal::badMessage, peer_,
                 std::string("the WebSocket handshake failed: ") + (ec ? ec.message() : "cut short"));
    return;
  }
  log_.line("game " + std::to_string(id_) + " from " + peer_ + " started (" + std::to_string(playing_) + " playing)");
  play(socket);
}

void GameSession::play(WebSocket& socket) {
  const auto started = std::chrono::steady_clock::now();
  WebBackend backend(io_, socket, setup_.limits);
  std::optional<ProgramEnd> end;
  // The order matters: the hello goes out first, and only then is a stop that came during the
  // handshake passed on.
  const auto startBackend = [&](live::AudioTimeline& audio) -> live::Backend& {
    backend.setTimeline(audio);
    backend_ = &backend;
    backend.start(setup_.hello);
    if (early_) backend.endGame(std::move(*early_));
    return backend;
  };
  live::LiveSetup sound;
  sound.sink = &backend;
  sound.startTimeOfDay = setup_.startTimeOfDay;
  const GameLog gameLog(id_, log_);
  end = live::runLive(sound, startBackend, [&](Platform& platform) { setup_.body(platform, gameLog); });
  // From here a late end() does nothing. backend_ is still set while the close below goes on, so
  // this flag is what keeps a stop from reaching a finished game.
  over_ = true;
  const int seconds =
      static_cast<int>(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  std::string how;
  // The first case that holds names the end. Only the last two close the WebSocket from here, as
  // in the others the page no longer reads or is gone.
  if (backend.tooSlow()) {
    how = "dropped: the page did not read what was sent to it";
  } else if (backend.disconnected()) {
    how = "the page went away";
  } else if (const auto& stop = backend.stopped()) {
    if (stop->notice == Notice::badMessage)
      log_.refused(Refusal::badMessage, "game " + std::to_string(id_), stop->text);
    how = "ended by the server (notice " + std::to_string(static_cast<int>(stop->notice)) + ")";
    backend.finish(stop->code, kCloseSeconds);
  } else {
    // When runLive gives no ProgramEnd, the game counts as quit.
    const int status = end ? end->status : kExitQuit;
    how = "game over, status " + std::to_string(status);
    std::string over;
    appendGameOver(over, status);
    backend.send(over);
    backend.finish(CloseCode::normal, kCloseSeconds);
  }
  // The backend is a local of this function, so the pointer is cleared before it dies.
  backend_ = nullptr;
  if (backend.heldBack() > 0)
    log_.refused(Refusal::rate, "game " + std::to_string(id_),
                 "read more slowly " + std::to_string(backend.heldBack()) + " times for sending over its rate");
  log_.line("game " + std::to_string(id_) + " ended after " + std::to_string(seconds) + " s: " + how);
}

}  // namespace gourd::web
