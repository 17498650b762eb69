// The numbers the page shares with the game and its server (record types,
// key, notice and close numbers, the hello's tables, the screen's and the
// sound's sizes, the bell, the bounds of the page's own game), written out
// from the C++ tables as a script the page loads first, so that the two
// cannot differ.
#pragma once

#include <string>

namespace gourd::web {

// The script: one frozen object, GOURD, holding every shared number.
std::string pageConstantsScript();

}  // namespace gourd::web
