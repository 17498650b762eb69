// The benchmarks' server process.
#include "server_process.h"

#include <dirent.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "frontends/web/web_server.h"
#include "picture/font.h"

namespace gourd::bench {

namespace {

// Runs a web server in a forked child and measures it from outside through /proc. startServer gets
// the child's port back over a pipe, and the pid it returns is what the other functions work on.
// stopServer reaps the child, so memory, CPU and descriptor readings have to be taken before it.
void keepTo(int first, int last) {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  for (int i = first; i < last; ++i) CPU_SET(i, &cores);
  sched_setaffinity(0, sizeof cores, &cores);
}

}  // namespace

ServerProcess startServer(web::ServeOptions options, const web::GameBody& body, int cores) {
  int fds[2];
  if (pipe(fds) != 0) std::exit(1);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    if (cores > 0) keepTo(0, cores);
    options.host = "127.0.0.1";
    options.port = "0";
    web::Server server(options, picture::Font{}, body, nullptr);
    // The port is sent only after listen(), so the parent can connect as soon as startServer
    // returns.
    const unsigned short port = server.listen().port();
    if (write(fds[1], &port, sizeof port) != sizeof port) _exit(1);
    close(fds[1]);
    server.stopOnSignals();
    server.run();
    _exit(0);
  }
  // With the parent's copy of the write end closed, a child that dies before sending its port
  // gives end of file here instead of a read that blocks forever.
  close(fds[1]);
  ServerProcess server{pid, 0};
  if (read(fds[0], &server.port, sizeof server.port) != sizeof server.port) std::exit(1);
  close(fds[0]);
  if (cores > 0) keepTo(cores, CPU_SETSIZE);
  return server;
}

double stopServer(const ServerProcess& server) {
  const auto start = std::chrono::steady_clock::now();
  kill(server.pid, SIGTERM);
  waitpid(server.pid, nullptr, 0);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double residentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

double cpuSeconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name in parentheses may itself hold spaces or parentheses, so splitting starts
  // after the last ')'. The first field there is number 3, the state, hence the loop's start.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  long utime = 0;
  long stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::atol(field.c_str());
    if (i == 15) stime = std::atol(field.c_str());
  }
  // Both counts are in clock ticks: at 100 a second, 250 user and 50 system ticks make 3 s.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int openDescriptors(pid_t pid) {
  DIR* dir = opendir(("/proc/" + std::to_string(pid) + "/fd").c_str());
  if (!dir) return -1;
  int count = 0;
  while (const dirent* entry = readdir(dir))
    if (entry->d_name[0] != '.') ++count;
  closedir(dir);
  return count;
}

}  // namespace gourd::bench
