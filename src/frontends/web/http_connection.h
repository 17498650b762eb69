// A connection until it asks for a game: requests for the page answered,
// each within the request time, then the upgrade checked and handed on to
// the server. A file of its own: Beast's HTTP code is what the server took
// longest to compile.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "frontends/web/tcp_socket.h"
#include "frontends/web/web_server.h"

namespace gourd::web {

// Answers the requests that come on `socket`, a connection of `server`'s
// known by `id`.
std::shared_ptr<Pending> answerRequests(Server& server, std::uint64_t id, TcpSocket socket);

// The far end's address, or "a peer gone".
std::string peerOf(const TcpSocket& socket);

// `seconds` on the steady clock.
std::chrono::steady_clock::duration asDuration(double seconds);

}  // namespace gourd::web
