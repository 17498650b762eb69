// No SDL in the browser's build: the timeline finds no device and runs on
// its silent clock, and the page plays the tones.
#include "frontends/live/sdl_audio.h"

namespace gourd::live {

const SdlAudio* sdlAudio() { return nullptr; }

}  // namespace gourd::live
