// Outside text (a file's name, a value from the environment or the command
// line, a line of a file, what a page sent) as a message shows it: valid
// UTF-8 stays, so that a name reads as it is; every control (C0, DEL, C1) and
// every byte that is not part of a UTF-8 character becomes \xNN, so that
// none reaches a terminal as a control sequence and the byte can still be
// told. The one way the program quotes such text.
#pragma once

#include <string>
#include <string_view>

namespace gourd {

// Without quotes, for a text that is shown whole (a title, a status line).
std::string printable(std::string_view text);
// In single quotes, as messages name a file or a value; a quote or a
// backslash inside becomes \xNN too, so that it cannot read as another name.
std::string inQuotes(std::string_view text);
// The same, cut short past a few words: what a file holds may be of any length.
std::string excerptInQuotes(std::string_view text);
// For a terminal whose character set may not be UTF-8 (where bytes of a
// UTF-8 character could read as controls) and for a log, which any tool may
// read: every byte outside printable ASCII becomes \xNN as well.
std::string asciiPrintable(std::string_view text);
std::string asciiInQuotes(std::string_view text);

}  // namespace gourd
