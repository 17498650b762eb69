// The 24-bit linear congruential generator.
#include "core/random.h"

#include "core/std_gaps.h"

namespace gourd {

// Steps a 24-bit state, which a float holds exactly, so the result stays below 1; reseeding keeps
// the low byte, so one time of day can start different sequences.
float RandomGenerator::fraction() {
  state_ = static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * 0x43FD43FDu + 0xC39EC3u) & 0xFFFFFFu);
  return static_cast<float>(state_) / 16777216.0f;
}

void RandomGenerator::reseed(float timeOfDay) {
  const auto bits = bitCast<std::uint64_t>(static_cast<double>(timeOfDay));
  const auto top = static_cast<std::uint32_t>(bits >> 48) & 0xFFFFu;
  const auto next = static_cast<std::uint32_t>(bits >> 32) & 0xFFFFu;
  state_ = (state_ & 0xFFu) | ((top ^ next) << 8);
}

}  // namespace gourd
