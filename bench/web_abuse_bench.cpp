// gourd-web-abuse-bench: what careless or hostile pages cost the web server,
// on loopback, with the server in a child process. Prints figures; checks
// nothing.
//   - a flood of games asked for while the server is full, each connection
//     held open and never read: the server's descriptors and memory at
//     their peak, and how long SIGTERM then takes;
//   - pages that send a key now and then but never read, while their games
//     scroll a screen of text every frame: the server's memory and
//     descriptors over six figures' time (the system's socket buffers fill
//     first), and how many pages it dropped;
//   - pages that send keys as fast as they can: the server's CPU.
//   gourd-web-abuse-bench [--seconds S [refused|silent|flood]]   (10 s a figure; one of them alone)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "core/console.h"
#include "frontends/web/run_server.h"
#include "server_process.h"
#include "support/page_model.h"

namespace {

using gourd::bench::openDescriptors;
using gourd::bench::residentMegabytes;
using gourd::bench::ServerProcess;
using gourd::bench::startServer;
using gourd::bench::stopServer;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kRefusedMost = 6000;
constexpr int kSilentPages = 24;
constexpr int kFloodPages = 30;

// A game that waits for keys and shows nothing new.
void waitForKeys(gourd::Platform& platform, const gourd::web::GameLog&) {
  gourd::Console con(platform);
  for (;;) con.waitKey();
}

// A game that scrolls a line of changing text every frame: the most a game
// can give a page to read.
void scrollForever(gourd::Platform& platform, const gourd::web::GameLog&) {
  gourd::Console con(platform);
  con.setScreenMode(9);
  for (int line = 0;; ++line) {
    std::string text;
    for (int i = 0; i < 79; ++i) text += static_cast<char>('!' + (line * 7 + i * 13) % 90);
    con.setColour(1 + line % 15);
    con.printLine(text);
  }
}

// A TCP connection to the server that has asked for a game; -1 if none.
int askForGame(unsigned short port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const std::string host = "127.0.0.1:" + std::to_string(port);
  const std::string request = "GET /play HTTP/1.1\r\nHost: " + host + "\r\nOrigin: http://" + host +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n";
  if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      send(fd, request.data(), request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request.size())) {
    close(fd);
    return -1;
  }
  return fd;
}

// Reads the answer to the request for a game (a page sends nothing before
// it): true if the game was given.
bool handedGame(int fd) {
  std::string answer;
  char bytes[4096];
  while (answer.find("\r\n\r\n") == std::string::npos) {
    const ssize_t got = recv(fd, bytes, sizeof bytes, 0);
    if (got <= 0) return false;
    answer.append(bytes, static_cast<std::size_t>(got));
  }
  return answer.starts_with("HTTP/1.1 101");
}

// One key as the page sends it, in a masked WebSocket frame (a zero mask).
std::string keyFrame() {
  const std::string message = gourd::web::keyMessage(gourd::Key::Kind::other);
  std::string frame = {static_cast<char>(0x82), static_cast<char>(0x80 | message.size()), 0, 0, 0, 0};
  return frame + message;
}

void sleepFor(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

void refusedFlood(double seconds) {
  gourd::web::ServeOptions options;
  options.limits.maxGames = 1;
  options.limits.maxPendingConnections = 64;
  const ServerProcess server = startServer(options, waitForKeys, 0);
  std::vector<int> held;
  held.push_back(askForGame(server.port));  // the one game
  sleepFor(0.5);
  const double base = residentMegabytes(server.pid);
  int mostDescriptors = 0;
  double mostMegabytes = 0;
  std::size_t asked = 0;
  std::size_t oldest = 1;  // once kRefusedMost are held, the oldest gives way to a new one
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (held.size() - oldest >= kRefusedMost) close(held[oldest++]);
    const int fd = askForGame(server.port);
    if (fd >= 0) held.push_back(fd);
    if (++asked % 50 == 0) {
      mostDescriptors = std::max(mostDescriptors, openDescriptors(server.pid));
      mostMegabytes = std::max(mostMegabytes, residentMegabytes(server.pid) - base);
    }
  }
  const double stopped = stopServer(server);
  std::printf(
      "refused games (%zu asked for in %.0f s, the last %zu held open, never read; --max-games 1 --max-pending 64): "
      "at most %d descriptors, %.1f MB more; SIGTERM took %.2f s\n",
      asked, seconds, kRefusedMost, mostDescriptors, mostMegabytes, stopped);
  for (std::size_t i = oldest; i < held.size(); ++i) close(held[i]);
  close(held[0]);
}

void silentPages(double seconds) {
  const ServerProcess server = startServer({}, scrollForever, 0);
  sleepFor(0.5);
  const double base = residentMegabytes(server.pid);
  std::vector<int> pages;
  for (int i = 0; i < kSilentPages; ++i) {
    pages.push_back(askForGame(server.port));
    if (!handedGame(pages.back())) std::printf("  (a page got no game)\n");
  }
  const std::string key = keyFrame();
  std::vector<bool> dropped(pages.size(), false);
  std::printf("pages that never read (%d, a key each 0.5 s, their games scrolling):\n", kSilentPages);
  const auto start = Clock::now();
  for (int tick = 1; tick <= static_cast<int>(seconds * 12); ++tick) {
    sleepFor(0.5);
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (!dropped[i] && send(pages[i], key.data(), key.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno != EAGAIN)
        dropped[i] = true;
    if (tick % static_cast<int>(seconds * 4) == 0)
      std::printf("  after %.0f s: %.1f MB more, %d descriptors, %ld pages dropped\n",
                  std::chrono::duration<double>(Clock::now() - start).count(), residentMegabytes(server.pid) - base,
                  openDescriptors(server.pid), static_cast<long>(std::count(dropped.begin(), dropped.end(), true)));
  }
  stopServer(server);
  for (const int fd : pages) close(fd);
}

void messageFlood(double seconds) {
  const ServerProcess server = startServer({}, waitForKeys, 0);
  std::string burst;
  while (burst.size() < 1 << 16) burst += keyFrame();
  std::atomic<bool> going{true};
  std::atomic<long> bytes{0};
  std::vector<int> pages;
  std::vector<std::thread> senders;
  for (int i = 0; i < kFloodPages; ++i) {
    pages.push_back(askForGame(server.port));
    if (!handedGame(pages.back())) std::printf("  (a page got no game)\n");
    senders.emplace_back([&, fd = pages.back()] {
      while (going) {
        const ssize_t sent = send(fd, burst.data(), burst.size(), MSG_NOSIGNAL);
        if (sent <= 0) return;
        bytes += sent;
      }
    });
  }
  sleepFor(1);
  const double before = gourd::bench::cpuSeconds(server.pid);
  const long bytesBefore = bytes;
  sleepFor(seconds);
  const double cpu = gourd::bench::cpuSeconds(server.pid) - before;
  const long taken = bytes - bytesBefore;
  going = false;
  for (const int fd : pages) shutdown(fd, SHUT_RDWR);
  for (std::thread& sender : senders) sender.join();
  stopServer(server);
  for (const int fd : pages) close(fd);
  std::printf(
      "a message flood (%d pages sending keys as fast as they can): server CPU %.0f%% of one core, %.0f "
      "messages a second went into their connections\n",
      kFloodPages, 100 * cpu / seconds, static_cast<double>(taken) / static_cast<double>(keyFrame().size()) / seconds);
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--seconds") seconds = std::atof(argv[i + 1]);
  gourd::web::raiseDescriptorLimit();
  std::signal(SIGPIPE, SIG_IGN);
  std::printf("gourd-web-abuse-bench: %.0f s a figure\n", seconds);
  const std::string only = argc > 3 ? argv[3] : "";
  if (only.empty() || only == "refused") refusedFlood(seconds);
  if (only.empty() || only == "silent") silentPages(seconds);
  if (only.empty() || only == "flood") messageFlood(seconds);
  return 0;
}
