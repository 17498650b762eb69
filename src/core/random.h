// The 24-bit random generator and its reseeding from the clock.
#pragma once

#include <cstdint>

namespace gourd {

class RandomGenerator {
 public:
  static constexpr std::uint32_t kStartState = 5 * 65536;

  // s becomes (s * 0x43FD43FD + 0xC39EC3) mod 2^24; the result is s / 2^24.
  float fraction();
  // Bits 8 to 23 of s take the top 16 bits XOR the next 16 bits of the time
  // of day as a double; bits 0 to 7 stay.
  void reseed(float timeOfDay);

  std::uint32_t state() const { return state_; }
  void setState(std::uint32_t s) { state_ = s & 0xFFFFFF; }

 private:
  std::uint32_t state_ = kStartState;
};

}  // namespace gourd
