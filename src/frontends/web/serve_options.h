// What `--serve` is told: where to listen and the limits of every game,
// each with a default that suits one ordinary machine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gourd::web {

struct ServeOptions {
  std::string host = "127.0.0.1";  // other addresses only when asked for
  std::string port;
  std::size_t maxGames = 64;
  double idleSeconds = 15 * 60;        // a game without a key for this long ends
  std::size_t maxMessageBytes = 1024;  // the largest message a page may send
  double messagesPerSecond = 60;       // what a page may send on average ...
  double messageBurst = 120;           // ... and at once; more is dropped
  // Connections that have not yet become games (the oldest gives way).
  std::size_t maxPendingConnections = 256;
  double requestSeconds = 10;  // to send a whole request or handshake
  // Pages of other origins allowed to play (besides the server's own).
  std::vector<std::string> allowedOrigins;
  // The counts also at /metrics, in the Prometheus text format.
  bool metrics = false;
  // The time of day the games start at (tests); the clock's by default.
  std::optional<double> startTimeOfDay;
};

// The arguments after `--serve`: [HOST:]PORT then any of the limit flags
// and --metrics.
// Nothing, with one sentence in `error`, if they do not make sense.
std::optional<ServeOptions> parseServeArguments(const std::vector<std::string_view>& arguments, std::string& error);

// The text of `--help` for these flags.
extern const std::string_view kServeHelp;

}  // namespace gourd::web
