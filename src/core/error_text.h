// The system's sentence for an error number, as strerror gives it, but safe
// on any thread (the server's games report their failures from their own).
#pragma once

#include <string>

namespace gourd {

std::string errorText(int error);

}  // namespace gourd
