// Set-up of the server and its one way out.
#include "frontends/web/run_server.h"

#include <sys/resource.h>

#include <csignal>
#include <iostream>
#include <stdexcept>

#include "frontends/web/serve_options.h"
#include "frontends/web/web_server.h"
#include "picture/font.h"

namespace gourd::web {

namespace {

std::string address(const boost::asio::ip::tcp::endpoint& endpoint) {
  const std::string host = endpoint.address().to_string();
  return (endpoint.address().is_v6() ? "[" + host + "]" : host) + ":" + std::to_string(endpoint.port());
}

}  // namespace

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
  try {
    Server server(*options, *font, body, &std::cout);
    const auto endpoint = server.listen();
    server.stopOnSignals();
    std::cout << program << ": serving games at http://" << address(endpoint) << "/ (Ctrl+C stops the server)"
              << std::endl;
    server.run();
  } catch (const std::runtime_error& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return kExitCannotServe;
  }
  std::cout << program << ": every game has ended; the server stops" << std::endl;
  return 0;
}

}  // namespace gourd::web
