// Beast's stream inside a WebSocket, for the files that compile its calls.
#pragma once

#include <boost/beast/websocket/stream.hpp>

#include "frontends/web/web_socket.h"

namespace gourd::web {

struct WebSocket::Stream : boost::beast::websocket::stream<TcpSocket> {
  using boost::beast::websocket::stream<TcpSocket>::stream;
};

}  // namespace gourd::web
