// A web server in a child process for the benchmarks, so that its memory,
// descriptors and CPU are its own, and what /proc says of it.
#pragma once

#include <sys/types.h>

#include <functional>

#include "frontends/web/game_session.h"
#include "frontends/web/serve_options.h"

namespace gourd::bench {

struct ServerProcess {
  pid_t pid = -1;
  unsigned short port = 0;
};

// Forks a server with `options` (its port chosen by the system) playing
// `body`; with `cores` > 0, the server is kept to the first `cores` and this
// process to the others.
ServerProcess startServer(web::ServeOptions options, const web::GameBody& body, int cores);
// SIGTERM, then waits for it; the seconds it took to exit.
double stopServer(const ServerProcess& server);

double residentMegabytes(pid_t pid);
double cpuSeconds(pid_t pid);
int openDescriptors(pid_t pid);

}  // namespace gourd::bench
