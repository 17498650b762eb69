// Text from a file, as a message to standard error quotes it: only
// printable ASCII as it is, every other byte as \xNN, and not too long, so
// that nothing in a key script or a recording can reach a terminal as a
// control sequence.
#pragma once

#include <string>
#include <string_view>

namespace gourd {

std::string quotedText(std::string_view text);

}  // namespace gourd
