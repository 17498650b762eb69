// Set-up of the server and its one way out.
#include "frontends/web/run_server.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <stdexcept>

#include "frontends/web/serve_options.h"
#include "frontends/web/web_server.h"
#include "picture/font.h"

namespace gourd::web {

void raiseDescriptorLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
  limit.rlim_cur = limit.rlim_max;
  setrlimit(RLIMIT_NOFILE, &limit);
}

int runServer(const char* program, const std::vector<std::string_view>& arguments, const GameBody& body) {
  std::string error;
  const std::optional<ServeOptions> options = parseServeArguments(arguments, error);
  if (!options) {
    std::cerr << program << ": " << error << "\n";
    return kExitBadArguments;
  }
  const std::optional<picture::Font> font = picture::loadFont(picture::kFontFile, error);
  if (!font) {
    std::cerr << program << ": " << error << "\n";
    return kExitCannotServe;
  }
  std::signal(SIGPIPE, SIG_IGN);
  raiseDescriptorLimit();
  // Standard output may be a pipe nobody reads: the log never waits for it.
  ServerLog log(STDOUT_FILENO);
  try {
    Server server(*options, *font, body, &log);
    const auto endpoint = server.listen();
    server.stopOnSignals();
    log.line(std::string(program) + ": serving games at http://" + addressOf(endpoint) + "/ (Ctrl+C stops the server)");
    server.run();
  } catch (const std::runtime_error& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return kExitCannotServe;
  }
  log.line(std::string(program) + ": every game has ended; the server stops");
  return 0;
}

}  // namespace gourd::web
