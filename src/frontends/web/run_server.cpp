// Set-up of the server and its one way out.
#include "frontends/web/run_server.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <limits>
#include <stdexcept>

#include "frontends/web/hosts.h"
#include "frontends/web/serve_options.h"
#include "frontends/web/web_server.h"
#include "picture/font.h"

namespace gourd::web {

namespace {

// A game holds its socket, its own event loop's three and its recording; a
// connection not playing holds one, and the server itself a few.
constexpr std::size_t kDescriptorsAGame = 5;
constexpr std::size_t kDescriptorsSpare = 32;

std::size_t descriptorLimit() {
  rlimit limit{};
  // A failed query counts as no limit, just as an unlimited one does, so descriptorShortfall()
  // does not turn the server away over an unknown number.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return std::numeric_limits<std::size_t>::max();
  return static_cast<std::size_t>(limit.rlim_cur);
}

std::string joined(const std::vector<std::string>& items) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
  return out;
}

}  // namespace

void raiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  // A process may raise its soft limit up to the hard one without privileges. The result goes
  // unchecked here because runServer() reads the limit back afterwards.
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

std::optional<std::string> descriptorShortfall(const Limits& limits, std::size_t available) {
  // For 64 games and 256 pending connections this is 5 * 64 + 256 + 32 = 608: a limit of 608 is
  // enough, one of 607 gives the sentence below.
  const std::size_t needed = kDescriptorsAGame * limits.maxGames + limits.maxPendingConnections + kDescriptorsSpare;
  if (needed <= available) return std::nullopt;
  return "--max-games " + std::to_string(limits.maxGames) + " needs about " + std::to_string(needed) +
         " open files but this process may open only " + std::to_string(available) +
         " (raise the limit with ulimit -n, or serve fewer games)";
}

int runServer(const char* program, const std::vector<std::string_view>& arguments, double volume,
              const GameBody& body) {
  std::string error;
  std::optional<ServeOptions> options = parseServeArguments(arguments, error);
  if (!options) {
    std::cerr << program << ": " << error << "\n";
    return kExitBadArguments;
  }
  options->volume = volume;
  const std::optional<picture::Font> font = picture::loadFont(picture::kFontFile, error);
  if (!font) {
    std::cerr << program << ": " << error << "\n";
    return kExitCannotServe;
  }
  // A write to a socket or pipe whose reader has gone would otherwise end the whole process by
  // signal; ignored, it comes back as an ordinary write error.
  std::signal(SIGPIPE, SIG_IGN);
  // Raised before it is measured, so that the check below judges the limit the games will really
  // have.
  raiseDescriptorLimit();
  if (const auto shortfall = descriptorShortfall(options->limits, descriptorLimit())) {
    std::cerr << program << ": " << *shortfall << "\n";
    return kExitCannotServe;
  }
  // Standard output may be a pipe nobody reads: the log never waits for it.
  ServerLog log(STDOUT_FILENO);
  // The log is made outside this block because the server holds a pointer to it: the server is
  // destroyed first, whether run() returns or something throws, and the log can still take the
  // last line.
  try {
    Server server(*options, *font, body, &log);
    const auto endpoint = server.listen();
    server.stopOnSignals();
    // Said only after listen() has returned, since the addresses come from the endpoint it gives
    // back and a failure to listen throws past this line.
    log.line(std::string(program) + ": serving games at " + joined(playerAddresses(endpoint)) +
             " (Ctrl+C stops the server)");
    server.run();
  } catch (const std::runtime_error& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return kExitCannotServe;
  }
  log.line(std::string(program) + ": every game has ended; the server stops");
  return 0;
}

}  // namespace gourd::web
