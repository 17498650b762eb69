// The game a server plays for every page: plain code, so that the program
// that hands it over needs none of the server's networking headers.
#pragma once

#include <functional>

#include "core/platform.h"

namespace gourd::web {

// The game, on the platform the session hands it (the program puts its
// console there, with a recorder between them when asked).
using GameBody = std::function<void(Platform&)>;

}  // namespace gourd::web
