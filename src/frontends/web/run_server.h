// `gourd-feud --serve`: the game served to web browsers until a signal
// ends the server.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/game_body.h"
#include "frontends/web/limits.h"

namespace gourd::web {

inline constexpr int kExitCannotServe = 1;
inline constexpr int kExitBadArguments = 2;

// Every game holds a socket: the process may have as many as the system
// lets it.
void raiseDescriptorLimit();

// Why `limits` cannot be served with `available` descriptors, in one
// sentence; nothing when they can.
std::optional<std::string> descriptorShortfall(const Limits& limits, std::size_t available);

// Serves `body` as a game to every page that connects, as the arguments
// after --serve say, its sound played at `volume` (0 mute to 1). Returns 0
// once SIGINT, SIGTERM or SIGHUP has ended every game, kExitBadArguments
// for arguments that make no sense and kExitCannotServe when it cannot
// serve (no font, no address, too few descriptors for the games), each said
// in one sentence on standard error after `program`.
int runServer(const char* program, const std::vector<std::string_view>& arguments, double volume, const GameBody& body);

}  // namespace gourd::web
