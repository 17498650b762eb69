// One page among many.
#include "load_page.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/http/field.hpp>

#include "frontends/web/deadline.h"

namespace gourd::testkit {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = net::ip::tcp;

LoadPage::LoadPage(net::io_context& io, unsigned short port) : port_(port), socket_(io), deadline_(io) {}

// The page must already be owned by a shared_ptr, since shared_from_this() throws otherwise. Each
// pending operation's handler holds self, so the page outlives its caller's pointer until the last
// handler has run.
void LoadPage::start() {
  const std::string host = "127.0.0.1:" + std::to_string(port_);
  socket_.set_option(websocket::stream_base::decorator([origin = "http://" + host](websocket::request_type& request) {
    request.set(beast::http::field::origin, origin);
  }));
  // The first flag is the server role and the second the client's, so this page offers compression
  // as a client.
  socket_.set_option(websocket::permessage_deflate{false, true});
  socket_.binary(true);
  // A page that cannot connect and shake hands in this time gives up.
  deadline_.expires_after(std::chrono::seconds(30));
  // The timer holds only a weak pointer, so waiting for it does not keep a dropped page alive.
  web::atExpiry(deadline_, weak_from_this(), [](LoadPage& page) { page.close(); });
  socket_.next_layer().async_connect(tcp::endpoint(net::ip::make_address("127.0.0.1"), port_),
                                     [self = shared_from_this(), host](beast::error_code ec) {
                                       if (ec) return self->close();
                                       self->socket_.async_handshake(host, "/play", [self](beast::error_code e) {
                                         // The limit covers connecting and the handshake only; an
                                         // open page may play for as long as it needs.
                                         self->deadline_.cancel();
                                         if (e) return self->close();
                                         self->open = true;
                                         self->read();
                                         // Sends whatever send() queued before the handshake was
                                         // done, as write() does nothing until open is set.
                                         self->write();
                                       });
                                     });
}

std::size_t LoadPage::wireBytes() { return receivedBytes(socket_.next_layer().native_handle()); }

// Each handler starts the next read, so there is one read at a time and messages reach the model
// in order.
void LoadPage::read() {
  socket_.async_read(buffer_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
    if (ec) {
      self->closeCode = self->socket_.reason().code;
      return self->close();
    }
    self->lastMessage = Clock::now();
    if (!self->model.apply(beast::buffers_to_string(self->buffer_.data()))) self->broken = true;
    // Without this the next message would be appended to this one and the model would be given
    // both.
    self->buffer_.consume(self->buffer_.size());
    if (self->onMessage) self->onMessage(*self);
    // Noted after each message because the descriptor cannot be asked once the socket is closed.
    self->finalWireBytes = self->wireBytes();
    self->read();
  });
}

void LoadPage::send(std::string message) {
  outbox_.push_back(std::move(message));
  write();
}

// A websocket stream allows one write at a time, which writing_ ensures. net::buffer() does not
// copy, so the message stays at the front of outbox_ until its write completes.
void LoadPage::write() {
  if (writing_ || !open || closed || outbox_.empty()) return;
  writing_ = true;
  socket_.async_write(net::buffer(outbox_.front()), [self = shared_from_this()](beast::error_code ec, std::size_t) {
    self->writing_ = false;
    self->outbox_.pop_front();
    if (!ec) self->write();
  });
}

// Closes the TCP socket with no websocket closing handshake. Pending operations then fail and
// their handlers may call this again, hence the check.
void LoadPage::close() {
  if (closed) return;
  closed = true;
  beast::error_code ec;
  socket_.next_layer().close(ec);
}

namespace {

std::string rowText(const web::PageModel& model, int row) {
  std::string text;
  for (int column = 1; column <= Screen::kColumns; ++column)
    text += static_cast<char>(model.screen().at(row, column).code);
  return text;
}

bool rowHas(const web::PageModel& model, std::string_view text) {
  return rowText(model, model.screen().cursorRow()).find(text) != std::string::npos;
}

bool screenHas(const web::PageModel& model, std::string_view text) {
  for (int row = 1; row <= Screen::kRows; ++row)
    if (rowText(model, row).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace

// The whole game's way to the break, one step at a time: each waits for
// its words (on the cursor's row, for a line), then sends its keys.
struct Step {
  std::string_view words;
  bool line;
  // When empty, only the key is sent.
  std::string_view text;
  Key::Kind key;
  bool thenAnyKey;
};

constexpr Step kToTheBreak[] = {
    {"name?", true, "Pip", Key::Kind::enter, false},
    {"colour", true, "red", Key::Kind::enter, false},
    {"Randomly Generated", false, "", Key::Kind::other, false},
    {"Press Any Key To Continue", false, "", Key::Kind::other, false},
    {"What'll it be?", true, "", Key::Kind::ctrlC, true},
};

// Runs on each message and takes at most one step: with answered at 0, "name?" on the cursor's row
// sends "Pip" and Enter, and answered becomes 1. After the fifth step it does nothing.
void playToTheBreak(LoadPage& page) {
  if (page.answered >= static_cast<int>(std::size(kToTheBreak))) return;
  const Step& step = kToTheBreak[page.answered];
  if (step.line ? !(page.model.cursorShown() && rowHas(page.model, step.words)) : !screenHas(page.model, step.words))
    return;
  if (!step.text.empty()) page.send(web::textMessage(step.text));
  page.send(web::keyMessage(step.key));
  if (step.thenAnyKey) page.send(web::keyMessage(Key::Kind::other));
  ++page.answered;
}

}  // namespace gourd::testkit
