// The game a server plays for every page: plain code, so that the program
// that hands it over needs none of the server's networking headers.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "core/platform.h"
#include "frontends/web/server_log.h"

namespace gourd::web {

// What a game may tell the server's log while it plays, under its number.
class GameLog {
 public:
  GameLog(std::uint64_t game, ServerLog& log) : game_(game), log_(log) {}
  std::uint64_t game() const { return game_; }
  // Its recording could not be written whole: why (names in loggedText()).
  void recordingFailed(std::string_view why) const { log_.recordingFailed(game_, why); }

 private:
  std::uint64_t game_;
  ServerLog& log_;
};

// The game, on the platform the session hands it (the program puts its
// console there, with a recorder between them when asked).
using GameBody = std::function<void(Platform&, const GameLog&)>;

}  // namespace gourd::web
