// A system call that failed, told to the player in one sentence: what could
// not be done, the call, and the system's reason.
#pragma once

#include <cerrno>
#include <stdexcept>
#include <string>
#include <string_view>

namespace gourd::live {

// "the keyboard could not be read (poll: Bad address)." for `error`, an
// errno value (the current one by default).
std::string failedCall(std::string_view what, std::string_view call, int error = errno);

// Thrown where a front end cannot go on; its message is failedCall's sentence.
struct SystemFailure : std::runtime_error {
  SystemFailure(std::string_view what, std::string_view call, int error = errno)
      : std::runtime_error(failedCall(what, call, error)) {}
};

}  // namespace gourd::live
