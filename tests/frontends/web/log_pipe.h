// A pipe for the server's log in tests: filled to the brim, it is an output
// that does not drain (as a standard output nobody reads); read, it gives
// the lines written so far.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace gourd::testkit {

class LogPipe {
 public:
  LogPipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) ends_[0] = ends_[1] = -1;
    ::fcntl(ends_[0], F_SETFL, O_NONBLOCK);
  }
  ~LogPipe() {
    ::close(ends_[0]);
    ::close(ends_[1]);
  }
  LogPipe(const LogPipe&) = delete;
  LogPipe& operator=(const LogPipe&) = delete;

  // The end the log writes to (a blocking descriptor, as a standard output is).
  int output() const { return ends_[1]; }

  // Fills the pipe until it takes no more.
  void fill() {
    const int flags = ::fcntl(ends_[1], F_GETFL);
    ::fcntl(ends_[1], F_SETFL, flags | O_NONBLOCK);
    const std::string filler(4096, '-');
    while (::write(ends_[1], filler.data(), filler.size()) > 0) {
    }
    ::fcntl(ends_[1], F_SETFL, flags);
  }

  // What can be read now, without waiting.
  std::string readNow() {
    std::string out;
    char buffer[4096];
    for (ssize_t n; (n = ::read(ends_[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
    return out;
  }

 private:
  int ends_[2];
};

}  // namespace gourd::testkit
