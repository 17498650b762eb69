// No audio device: the subsystem never starts, so no device is ever opened
// and the calls on one are never made.
#include <SDL.h>

int SDL_InitSubSystem(std::uint32_t) { return -1; }
void SDL_QuitSubSystem(std::uint32_t) {}
bool SDL_SetHint(const char*, const char*) { return false; }
SDL_AudioDeviceID SDL_OpenAudioDevice(const char*, int, const SDL_AudioSpec*, SDL_AudioSpec*, int) { return 0; }
void SDL_CloseAudioDevice(SDL_AudioDeviceID) {}
void SDL_PauseAudioDevice(SDL_AudioDeviceID, int) {}
void SDL_LockAudioDevice(SDL_AudioDeviceID) {}
void SDL_UnlockAudioDevice(SDL_AudioDeviceID) {}
