// The server's and the pages' TCP connections: a plain socket on one
// io_context, its executor named rather than type-erased. Beast's operations
// over it compile in two thirds of the time they take over a type-erased
// socket with Beast's own timeouts; the deadlines are kept with timers.
#pragma once

#include <boost/asio/basic_stream_socket.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

namespace gourd::web {

using TcpSocket = boost::asio::basic_stream_socket<boost::asio::ip::tcp, boost::asio::io_context::executor_type>;

}  // namespace gourd::web
