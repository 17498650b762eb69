// ALSA's error handler replaced by one that drops the message. SDL loads
// the same library at run time, so the handler is the one it reports to.
#include "frontends/window/quiet_sound_library.h"

#include <alsa/asoundlib.h>

namespace gourd::window {

namespace {

void dropMessage(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/, const char* /*format*/,
                 ...) {}

}  // namespace

void quietSoundLibrary() { snd_lib_error_set_handler(dropMessage); }

}  // namespace gourd::window
