// What `--serve` is told: where to listen, the limits, and whom to play with.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/web/limits.h"

namespace gourd::web {

struct ServeOptions {
  std::string host = "127.0.0.1";  // other addresses only when asked for
  std::string port;
  Limits limits;
  // Pages of other origins allowed to play (besides the server's own), each
  // scheme://host[:port] in lower case.
  std::vector<std::string> allowedOrigins;
  // Names the server answers to besides its own address (behind a proxy
  // that passes on the Host, or on a public name).
  std::vector<std::string> hostNames;
  // The counts also at /metrics, in the Prometheus text format.
  bool metrics = false;
  // The level the pages play the sound at, 0 (mute) to 1: the program's
  // --volume, told to each page in its hello.
  double volume = 1;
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
