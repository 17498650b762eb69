// The sentence of a failed system call.
#include "frontends/live/system_failure.h"

#include "core/error_text.h"

namespace gourd::live {

std::string failedCall(std::string_view what, std::string_view call, int error) {
  return std::string(what) + " (" + std::string(call) + ": " + errorText(error) + ").";
}

}  // namespace gourd::live
