// What the power tests look for in a recorded run, beyond whole screens.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "support/headless_game.h"

namespace gourd::testkit {

inline constexpr std::string_view kCyanAnswer = "cyan";  // bean colour 3, used by no power
inline constexpr int kCyanColour = 3;

// The whole superpower of the table's row named `name`, as a procedure.
std::function<void(Game&)> superpowerNamed(std::string_view name);

// The spam texts whose spam filled the screen just before a clearScreen,
// in the order they were shown.
std::vector<std::string> spamShown(const Recorder& recorder);

}  // namespace gourd::testkit
