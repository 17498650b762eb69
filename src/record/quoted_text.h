// Text from a file or the command line, as a message to standard error
// quotes it: only printable ASCII as it is, every other byte as \xNN, so
// that nothing in a key script, a recording or a file's name can reach a
// terminal as a control sequence.
#pragma once

#include <string>
#include <string_view>

namespace gourd {

// Cut short past a few words: what a file holds may be of any length.
std::string quotedText(std::string_view text);
// Whole: a file's name is what the player must recognise.
std::string quotedFileName(std::string_view name);

}  // namespace gourd
