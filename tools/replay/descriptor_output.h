// An output stream straight onto a file descriptor (standard output), which
// keeps why its first write failed: a stream from the library says only
// that one did.
#pragma once

#include <array>
#include <ostream>
#include <streambuf>

namespace gourd::replay {

class DescriptorOutput : private std::streambuf, public std::ostream {
 public:
  explicit DescriptorOutput(int fd);
  ~DescriptorOutput() override;

  // The errno of the first write that failed; 0 if none did.
  int error() const { return error_; }

 private:
  int overflow(int c) override;
  int sync() override;
  bool drain();

  int fd_;
  int error_ = 0;
  std::array<char, 65536> buffer_{};
};

}  // namespace gourd::replay
