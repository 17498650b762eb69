// The few SDL2 audio calls the audio timeline makes, taken from SDL loaded
// when the sound first needs it: a program that plays in silence (or a
// game served to browsers) never loads SDL and the fifty libraries it
// brings, and one that plays sound loads them beside its start.
#pragma once

#include <SDL.h>

namespace gourd::live {

struct SdlAudio {
  decltype(&SDL_SetHint) setHint;
  decltype(&SDL_InitSubSystem) initSubSystem;
  decltype(&SDL_QuitSubSystem) quitSubSystem;
  decltype(&SDL_OpenAudioDevice) openAudioDevice;
  decltype(&SDL_CloseAudioDevice) closeAudioDevice;
  decltype(&SDL_PauseAudioDevice) pauseAudioDevice;
  decltype(&SDL_LockAudioDevice) lockAudioDevice;
  decltype(&SDL_UnlockAudioDevice) unlockAudioDevice;
  // For a thread SDL did not start, before it ends.
  decltype(&SDL_TLSCleanup) tlsCleanup;
};

// The calls, SDL being loaded the first time (from any thread); null when
// it cannot be, and the game plays silent as it does without a sound card.
const SdlAudio* sdlAudio();

}  // namespace gourd::live
