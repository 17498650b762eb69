// The bell of a front end that has none of its own: one short tone over
// whatever sounds, the same on every front end that rings it.
#pragma once

namespace gourd {

inline constexpr double kBellHz = 800;
inline constexpr double kBellSeconds = 0.1;

}  // namespace gourd
