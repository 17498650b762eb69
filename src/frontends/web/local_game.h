// One game in the page itself: a live platform on the silent timeline over
// the local backend, the game on it to its end, and the end told to the
// page as a server tells it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/platform.h"
#include "frontends/web/local_backend.h"

namespace gourd::web {

// Plays `game` on a platform whose screens and tones go to `page` as
// records, after `hello`; ends with the reason the game gave, if any, as a
// notice and the game-over record. Returns the exit status.
int playLocalGame(LocalPage& page, std::string_view hello, const std::function<void(Platform&)>& game,
                  std::optional<double> startTimeOfDay = std::nullopt);

}  // namespace gourd::web
