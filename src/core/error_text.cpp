// The error sentence through strerror_r, whichever of its two forms the C
// library has.
#include "core/error_text.h"

#include <array>
#include <cstring>

namespace gourd {

namespace {

// GNU's strerror_r returns the sentence (perhaps not in the buffer); the
// standard one (the browser build's library) writes it into the buffer. Only
// one of the two is called.
[[maybe_unused]] const char* sentence(const char* returned, const char*) { return returned; }
[[maybe_unused]] const char* sentence(int, const char* buffer) { return buffer; }

}  // namespace

std::string errorText(int error) {
  std::array<char, 256> buffer{};
  return sentence(strerror_r(error, buffer.data(), buffer.size()), buffer.data());
}

}  // namespace gourd
