// The sound system's library keeps its complaints to itself: without a
// sound card it writes eight lines to standard error each time a device is
// looked for, and the game, which plays on silently, has said all there is
// to say. The terminal needs none of this: its standard error goes nowhere
// while it plays.
#pragma once

namespace gourd::window {

// Before the audio device is first opened; for the rest of the process.
void quietSoundLibrary();

}  // namespace gourd::window
