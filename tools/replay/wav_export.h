// The soundtrack of footage as a WAV file: 48000 Hz, mono, 16-bit, through
// the band-limited square synthesiser of the live sound, sample n at n/48000
// seconds on the game's clock, to the end of the last sound.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "record/footage.h"

namespace gourd::replay {

// The samples, from the start of the game to the end of its sound.
std::vector<std::int16_t> renderSoundtrack(const std::vector<SoundSpan>& sound, double seconds);

// False, with nothing written, for a game too long for a WAV file's sizes.
bool writeWav(std::ostream& out, const Footage& footage);

}  // namespace gourd::replay
