// The system's count, from the connection's TCP information. In a file of
// its own: the kernel's header for it clashes with the C library's, which
// Asio includes.
#include "received_bytes.h"

#include <linux/tcp.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace gourd::testkit {

std::size_t receivedBytes(int descriptor) {
  tcp_info info{};
  socklen_t size = sizeof info;
  if (getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) return 0;
  if (size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received) return 0;
  return static_cast<std::size_t>(info.tcpi_bytes_received);
}

}  // namespace gourd::testkit
