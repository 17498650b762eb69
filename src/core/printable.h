// Outside text (a file's name, a value from the environment or the command
// line) as a message may show it: every control byte becomes '?', so that
// none reaches a terminal as a control sequence; other bytes stay, so that
// a UTF-8 name reads as it is.
#pragma once

#include <string>
#include <string_view>

namespace gourd {

// C0 controls, DEL, and the C1 controls in their UTF-8 form become '?'.
std::string printable(std::string_view text);
// The same in single quotes, as messages name a file.
std::string inQuotes(std::string_view text);

}  // namespace gourd
