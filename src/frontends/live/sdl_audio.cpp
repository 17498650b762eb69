// SDL's audio calls from the library, loaded once.
#include "frontends/live/sdl_audio.h"

#include <optional>

#include "core/loaded_library.h"

namespace gourd::live {

namespace {

std::optional<SdlAudio> load() {
  // Static because the pointers in `calls` lead into this library and are used long after load()
  // returns.
  static LoadedLibrary sdl("libSDL2-2.0.so.0");
  SdlAudio calls{};
  // All or nothing: the chain stops at the first name not taken, and the partly filled table is
  // dropped.
  const bool whole =
      sdl.take(calls.setHint, "SDL_SetHint") && sdl.take(calls.initSubSystem, "SDL_InitSubSystem") &&
      sdl.take(calls.quitSubSystem, "SDL_QuitSubSystem") && sdl.take(calls.openAudioDevice, "SDL_OpenAudioDevice") &&
      sdl.take(calls.closeAudioDevice, "SDL_CloseAudioDevice") &&
      sdl.take(calls.pauseAudioDevice, "SDL_PauseAudioDevice") &&
      sdl.take(calls.lockAudioDevice, "SDL_LockAudioDevice") &&
      sdl.take(calls.unlockAudioDevice, "SDL_UnlockAudioDevice") && sdl.take(calls.tlsCleanup, "SDL_TLSCleanup");
  if (!whole) return std::nullopt;
  return calls;
}

}  // namespace

const SdlAudio* sdlAudio() {
  // Initialised once even when threads race here; a failed load is kept too, so later calls return
  // null without retrying.
  static const std::optional<SdlAudio> calls = load();
  return calls ? &*calls : nullptr;
}

}  // namespace gourd::live
