// The background palette's two bits a channel.
#include "core/palette.h"

namespace gourd {

namespace {

constexpr std::uint8_t kTwoThirds = 0xAA;
constexpr std::uint8_t kOneThird = 0x55;

std::uint8_t channel(int palette, int highBit, int lowBit) {
  return static_cast<std::uint8_t>(((palette >> highBit) & 1) * kTwoThirds + ((palette >> lowBit) & 1) * kOneThird);
}

}  // namespace

Rgb backgroundRgb(int palette) { return {channel(palette, 2, 5), channel(palette, 1, 4), channel(palette, 0, 3)}; }

}  // namespace gourd
