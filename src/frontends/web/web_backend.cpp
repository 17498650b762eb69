// The game's side of its WebSocket.
#include "frontends/web/web_backend.h"

#include <algorithm>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <cmath>

#include "core/program_end.h"

namespace gourd::web {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {

std::chrono::steady_clock::duration asDuration(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(std::max(seconds, 0.0)));
}

std::string counted(long count, std::string_view unit) {
  return std::to_string(count) + " " + std::string(unit) + (count == 1 ? "" : "s");
}

}  // namespace

std::string spokenLength(double seconds) {
  const long whole = std::max(1L, std::lround(seconds));
  if (whole >= 60 && whole % 60 == 0) return counted(whole / 60, "minute");
  return counted(whole, "second");
}

WebBackend::WebBackend(net::io_context& io, WebSocket& socket, const Limits& limits)
    : io_(io),
      socket_(socket),
      limits_(limits),
      readTimer_(io),
      tokens_(limits.messageBurst),
      tokensAt_(Clock::now()),
      lastKey_(Clock::now()) {}

void WebBackend::start(std::string hello) {
  outbox_ = std::move(hello);
  flush();
  read();
}

void WebBackend::send(std::string_view records) { outbox_ += records; }

void WebBackend::endGame(GameStop stop) {
  if (stop_ || disconnected_) return;
  appendNotice(outbox_, stop.notice, stop.text);
  stop_ = std::move(stop);
  wake();
}

// The live platform is waiting in service(): let it go on at once.
void WebBackend::wake() { io_.stop(); }

void WebBackend::service(double seconds, live::KeyQueue& keys) {
  for (; beepsOwed_ > 0; --beepsOwed_) beep();
  flush();
  keys_ = &keys;
  io_.restart();
  if (seconds > 0 && !stop_ && !disconnected_) {
    io_.run_for(asDuration(seconds));
  } else {
    io_.poll();
  }
  keys_ = nullptr;
  for (; beepsOwed_ > 0; --beepsOwed_) beep();
  if (!stop_ && !disconnected_ && Clock::now() - lastKey_ > asDuration(limits_.idleSeconds))
    endGame({Notice::idle, "This game ended after " + spokenLength(limits_.idleSeconds) + " without a key.",
             CloseCode::idle});
  if (disconnected_ || stop_) throw ProgramEnd{kExitQuit, {}};
}

// A message at a time, each when the page may send one: a page over its
// rate is not read until it may send again, so what it sends beyond waits
// in its connection and costs the server nothing.
void WebBackend::read() {
  if (reading_ || disconnected_ || stop_) return;
  if (const double wait = secondsToToken(); wait > 0) return holdBack(wait);
  tokens_ -= 1;
  reading_ = true;
  // First only the message's kind: a text message is refused with a notice
  // before its bytes are read (the WebSocket would close at bad UTF-8 in
  // them without a word to the page). The empty buffer points somewhere:
  // the WebSocket's UTF-8 check reads from where it points.
  socket_.async_read_some(net::mutable_buffer(&kindProbe_, 0), [this](beast::error_code ec, std::size_t) {
    if (ec) {
      reading_ = false;
      disconnected_ = true;
      wake();
      return;
    }
    if (!socket_.got_binary()) {
      reading_ = false;
      endGame({Notice::badMessage, "The page sent a text message; this server takes binary messages only.",
               CloseCode::badPayload});
      return;
    }
    if (socket_.is_message_done()) {
      reading_ = false;
      onMessage();
      read();
      return;
    }
    readRest();
  });
}

void WebBackend::readRest() {
  socket_.async_read(incoming_, [this](beast::error_code ec, std::size_t) {
    reading_ = false;
    if (ec) {
      disconnected_ = true;
      wake();
      return;
    }
    onMessage();
    read();
  });
}

void WebBackend::holdBack(double seconds) {
  ++heldBack_;
  const Clock::time_point t = Clock::now();
  if (!lastFloodNotice_ || t - *lastFloodNotice_ > asDuration(kFloodNoticeSeconds)) {
    lastFloodNotice_ = t;
    appendNotice(outbox_, Notice::flood, "Keys came faster than the game takes them: they are taken more slowly.");
  }
  reading_ = true;
  readTimer_.expires_after(asDuration(seconds));
  readTimer_.async_wait([this](beast::error_code ec) {
    reading_ = false;
    if (!ec) read();
  });
}

// A token bucket: a page may send messageBurst at once and
// messagesPerSecond on average.
double WebBackend::secondsToToken() {
  const Clock::time_point t = Clock::now();
  tokens_ = std::min(limits_.messageBurst,
                     tokens_ + std::chrono::duration<double>(t - tokensAt_).count() * limits_.messagesPerSecond);
  tokensAt_ = t;
  return tokens_ >= 1 ? 0 : (1 - tokens_) / limits_.messagesPerSecond;
}

void WebBackend::onMessage() {
  const std::string message = beast::buffers_to_string(incoming_.data());
  incoming_.consume(incoming_.size());
  if (stop_) return;
  const ClientInput input = decodeClientMessage(message);
  if (input.malformed) {
    endGame({Notice::badMessage, "The page sent a message this server does not understand.", CloseCode::protocolError});
    return;
  }
  lastKey_ = Clock::now();
  beepsOwed_ += input.refused;
  for (const Key& key : input.keys)
    if (!keys_ || !keys_->offer(key)) ++beepsOwed_;
  wake();
}

// What waits counts whether or not a write is under way: a page that does
// not read never lets a write finish.
void WebBackend::flush() {
  if (disconnected_) return;
  if (outbox_.size() + (writing_ ? sending_.size() : 0) > limits_.mostUnsentBytes) {
    // The page is not reading: nothing more can be said to it.
    disconnected_ = tooSlow_ = true;
    beast::error_code ignored;
    socket_.next_layer().close(ignored);
    wake();
    return;
  }
  if (writing_ || outbox_.empty()) return;
  sending_.swap(outbox_);
  outbox_.clear();
  writing_ = true;
  socket_.async_write(net::buffer(sending_), [this](beast::error_code ec, std::size_t) {
    writing_ = false;
    if (ec) {
      disconnected_ = true;
      wake();
      return;
    }
    flush();
  });
}

void WebBackend::finish(CloseCode code, double seconds) {
  const Clock::time_point deadline = Clock::now() + asDuration(seconds);
  io_.restart();
  flush();
  while ((writing_ || !outbox_.empty()) && !disconnected_ && Clock::now() < deadline) {
    if (io_.stopped()) io_.restart();
    io_.run_one_until(deadline);
    flush();
  }
  if (disconnected_) return;
  bool closed = false;
  socket_.async_close(static_cast<std::uint16_t>(code), [&](beast::error_code) { closed = true; });
  while (!closed && Clock::now() < deadline) {
    if (io_.stopped()) io_.restart();
    if (io_.run_one_until(deadline) == 0 && !io_.stopped()) break;
  }
}

}  // namespace gourd::web
