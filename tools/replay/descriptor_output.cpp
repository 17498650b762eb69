// Buffered writes onto a descriptor, every one checked.
#include "tools/replay/descriptor_output.h"

#include <unistd.h>

#include <cerrno>
#include <string>

namespace gourd::replay {

namespace {
using Traits = std::char_traits<char>;
}  // namespace

DescriptorOutput::DescriptorOutput(int fd) : std::ostream(this), fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

DescriptorOutput::~DescriptorOutput() { drain(); }

bool DescriptorOutput::drain() {
  const char* at = pbase();
  while (at < pptr() && error_ == 0) {
    const ssize_t n = ::write(fd_, at, static_cast<std::size_t>(pptr() - at));
    // A signal that came before a byte was written is no failure: the same bytes are tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) error_ = n < 0 ? errno : EIO;
    if (n > 0) at += n;
  }
  // Emptied even after a failure: the unwritten bytes are dropped, and error_ keeps the first
  // cause.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return error_ == 0;
}

// Called when the buffer is full: it is written out, and c becomes the first byte of the emptied
// buffer.
int DescriptorOutput::overflow(int c) {
  if (!drain()) return Traits::eof();
  if (!Traits::eq_int_type(c, Traits::eof())) {
    *pptr() = Traits::to_char_type(c);
    pbump(1);
  }
  return Traits::not_eof(c);
}

int DescriptorOutput::sync() { return drain() ? 0 : -1; }

}  // namespace gourd::replay
