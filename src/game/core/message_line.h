// The battle screen's message line: the row of its message box that every
// turn blanks from column 3, where the game's prompts and messages appear.
#pragma once

namespace gourd {

inline constexpr int kMessageRow = 18;
inline constexpr int kMessageColumn = 3;
inline constexpr int kMessageWidth = 58;  // the cells a turn blanks

}  // namespace gourd
