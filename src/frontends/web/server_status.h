// What the server tells those who run it: a small JSON for load balancers'
// health checks, and the same counts in the Prometheus text format.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "frontends/web/server_log.h"

namespace gourd::web {

// The server's counts at one moment.
struct ServerStatus {
  std::size_t games = 0;     // playing now
  std::size_t capacity = 0;  // --max-games
  std::size_t pending = 0;   // connections not yet playing
  std::uint64_t gamesStarted = 0;
  std::array<std::uint64_t, kRefusalKinds> refusals{};
  std::uint64_t logLinesDropped = 0;
  std::uint64_t recordingsFailed = 0;
};

// {"status":"ok","games":N,"capacity":N,"pending":N}, "full" when every
// game is taken.
std::string healthJson(const ServerStatus& status);
// Every count, as a scrape of /metrics expects it.
std::string metricsText(const ServerStatus& status);

}  // namespace gourd::web
