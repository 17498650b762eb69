// Writes that finish, whatever interrupts them.
#include "frontends/terminal/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "core/program_end.h"
#include "frontends/live/system_failure.h"

namespace gourd::terminal {

namespace {
// Writes a whole byte string to a descriptor, carrying on after short writes, and turns a lost
// terminal into the exit status of a hang-up.
constexpr int kSignalStatusBase = 128;
}  // namespace

int hangUpStatus() { return kSignalStatusBase + SIGHUP; }

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // A full non-blocking descriptor is waited for without a time limit rather than retried in a
    // busy loop; an interrupted poll just leads to another write.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd out{fd, POLLOUT, 0};
      if (poll(&out, 1, -1) < 0 && errno != EINTR)
        throw live::SystemFailure("the terminal could not be written", "poll");
      continue;
    }
    // With SIGHUP being 1, the status is 128 + 1 = 129.
    if (n < 0 && (errno == EIO || errno == ENXIO || errno == EPIPE)) throw ProgramEnd{hangUpStatus(), {}};
    throw live::SystemFailure("the terminal could not be written", "write");
  }
}

}  // namespace gourd::terminal
