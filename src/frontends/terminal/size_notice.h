// What the terminal shows while it is too small for the screen: the size
// needed, the size there is and the way out, in lines that fit its width.
#pragma once

#include <string>
#include <vector>

namespace gourd::terminal {

// Whether a terminal of `columns` x `lines` can show the screen; with 24
// lines it can while `bottomRowBlank` (the screen's row 25 shows nothing).
bool screenFits(int columns, int lines, bool bottomRowBlank);
// The fewest lines that show the screen: 24 while its bottom row is blank.
int linesNeeded(bool bottomRowBlank);

// The notice for a terminal of `columns` x `lines`, naming the size that
// would show the screen now (24 rows while its bottom row is blank),
// broken at blanks into lines of at most `columns` characters (a word
// longer than that is cut).
std::vector<std::string> sizeNotice(int columns, int lines, bool bottomRowBlank);

}  // namespace gourd::terminal
