// The few SDL2 audio calls the audio timeline makes, declared (never
// defined) for a build that has no SDL (the browser's, where the page plays
// the tones): SDL is never loaded there, so the timeline runs on its silent
// clock.
#pragma once

#include <cstdint>

using SDL_AudioDeviceID = std::uint32_t;
using SDL_AudioFormat = std::uint16_t;
using SDL_AudioCallback = void (*)(void* userdata, std::uint8_t* stream, int bytes);

struct SDL_AudioSpec {
  int freq;
  SDL_AudioFormat format;
  std::uint8_t channels;
  std::uint8_t silence;
  std::uint16_t samples;
  std::uint16_t padding;
  std::uint32_t size;
  SDL_AudioCallback callback;
  void* userdata;
};

inline constexpr std::uint32_t SDL_INIT_AUDIO = 0x10;
inline constexpr SDL_AudioFormat AUDIO_S16SYS = 0x8010;
inline constexpr const char* SDL_HINT_NO_SIGNAL_HANDLERS = "SDL_NO_SIGNAL_HANDLERS";

int SDL_InitSubSystem(std::uint32_t flags);
void SDL_QuitSubSystem(std::uint32_t flags);
bool SDL_SetHint(const char* name, const char* value);
SDL_AudioDeviceID SDL_OpenAudioDevice(const char* device, int capture, const SDL_AudioSpec* desired,
                                      SDL_AudioSpec* obtained, int allowedChanges);
void SDL_CloseAudioDevice(SDL_AudioDeviceID device);
void SDL_PauseAudioDevice(SDL_AudioDeviceID device, int pause);
void SDL_LockAudioDevice(SDL_AudioDeviceID device);
void SDL_UnlockAudioDevice(SDL_AudioDeviceID device);
void SDL_TLSCleanup();
