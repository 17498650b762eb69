// gourd-web-bench: figures of the web server, on loopback, with the server
// in a child process kept to two cores and the pages in this one. Prints
// them; checks nothing.
//   - memory (resident) per game waiting at the name prompt, and per game
//     animating (a sprite moving with a tone a frame, as the game's do);
//   - the server's CPU with all those games waiting, and all animating;
//   - key-to-update latency at p50 and p99: a key sent to a waiting game
//     until the update with its echo arrives;
//   - the bytes that came over the wire for a whole game against the bytes
//     of the cells it changed.
//   gourd-web-bench [--games N] [--seconds S]   (500 games, 10 s a figure)

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/console.h"
#include "frontends/web/run_server.h"
#include "game/flow/game_flow.h"
#include "load_page.h"
#include "server_process.h"
#include "support/page_model.h"

namespace {

using gourd::bench::cpuSeconds;
using gourd::bench::residentMegabytes;
using gourd::bench::ServerProcess;
using gourd::bench::startServer;
using gourd::bench::stopServer;
using gourd::testkit::LoadPage;
using Clock = std::chrono::steady_clock;

constexpr int kServerCores = 2;

// A sprite moving across the screen, a tone a frame.
void animate(gourd::Platform& platform, const gourd::web::GameLog&) {
  gourd::Console con(platform);
  con.setScreenMode(9);
  for (int frame = 0;; ++frame) {
    const int column = 1 + frame % 60;
    con.setColour(2 + frame % 6);
    for (int row = 10; row < 15; ++row) {
      con.moveCursor(row, column);
      con.printText(" \xDB\xDB\xDB\xDB\xDB\xDB\xDB\xDB ");
    }
    con.playTone(220 + 10 * (frame % 40), 1);
  }
}

void realGame(gourd::Platform& platform, const gourd::web::GameLog&) {
  gourd::Console con(platform);
  gourd::Game game{con, {}};
  gourd::runGame(game);
}

gourd::web::ServeOptions servingFor(int games) {
  gourd::web::ServeOptions options;
  options.limits.maxGames = static_cast<std::size_t>(games) + 16;
  options.limits.maxPendingConnections = options.limits.maxGames;
  return options;
}

void runFor(boost::asio::io_context& io, double seconds) {
  io.restart();
  io.run_for(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

bool runUntil(boost::asio::io_context& io, const std::function<bool()>& done, double seconds) {
  const auto deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  io.restart();
  while (!done() && Clock::now() < deadline)
    if (io.run_one_until(deadline) == 0) io.restart();
  return done();
}

std::vector<std::shared_ptr<LoadPage>> openPages(boost::asio::io_context& io, unsigned short port, int count) {
  std::vector<std::shared_ptr<LoadPage>> pages;
  for (int i = 0; i < count; ++i) {
    pages.push_back(std::make_shared<LoadPage>(io, port));
    pages.back()->start();
  }
  return pages;
}

struct Load {
  double megabytesPerGame = 0;
  double cpuPercent = 0;
};

// Games brought to a state; then the server's memory, and its CPU over a while.
Load measure(int games, double seconds, const gourd::web::GameBody& body,
             const std::function<bool(const LoadPage&)>& ready, std::vector<double>* latencies) {
  const ServerProcess server = startServer(servingFor(games), body, kServerCores);
  boost::asio::io_context io;
  runFor(io, 0.5);
  const double base = residentMegabytes(server.pid);
  auto pages = openPages(io, server.port, games);
  const bool all = runUntil(
      io, [&] { return std::all_of(pages.begin(), pages.end(), [&](auto& p) { return ready(*p); }); }, 60);
  if (!all) std::printf("  (not every game got ready in time)\n");
  runFor(io, 1);
  Load load;
  load.megabytesPerGame = (residentMegabytes(server.pid) - base) / games;
  const double before = cpuSeconds(server.pid);
  runFor(io, seconds);
  load.cpuPercent = 100 * (cpuSeconds(server.pid) - before) / seconds;
  if (latencies) {
    // A key at a time to a random waiting game: a letter, then Backspace,
    // each echoed by one update.
    std::mt19937 random(1);
    std::vector<int> typed(pages.size(), 0);
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < end) {
      const std::size_t i = random() % pages.size();
      LoadPage& page = *pages[i];
      const int before = page.model.screenRecords();
      const auto sent = Clock::now();
      page.send(typed[i]++ % 2 == 0 ? gourd::web::textMessage("a")
                                    : gourd::web::keyMessage(gourd::Key::Kind::backspace));
      if (runUntil(
              io, [&] { return page.model.screenRecords() > before; }, 1))
        latencies->push_back(std::chrono::duration<double>(page.lastMessage - sent).count());
      runFor(io, 0.002);
    }
  }
  pages.clear();
  stopServer(server);
  return load;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  int games = 500;
  double seconds = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--games") games = std::atoi(argv[i + 1]);
    if (flag == "--seconds") seconds = std::atof(argv[i + 1]);
  }
  gourd::web::raiseDescriptorLimit();
  signal(SIGPIPE, SIG_IGN);
  std::printf("gourd-web-bench: %d games, the server kept to %d cores, %.0f s a figure\n", games, kServerCores,
              seconds);

  std::vector<double> latencies;
  const Load waiting = measure(
      games, seconds, realGame, [](const LoadPage& p) { return p.model.cursorShown(); }, &latencies);
  std::printf("waiting at the name prompt: %.3f MB a game, server CPU %.1f%% of one core\n", waiting.megabytesPerGame,
              waiting.cpuPercent);
  std::printf("key-to-update latency (%zu keys, %d games waiting): p50 %.2f ms, p99 %.2f ms\n", latencies.size(), games,
              1000 * percentile(latencies, 0.5), 1000 * percentile(latencies, 0.99));

  const Load animating = measure(
      games, seconds, animate, [](const LoadPage& p) { return !p.model.tones.empty(); }, nullptr);
  std::printf("animating: %.3f MB a game, server CPU %.1f%% of one core\n", animating.megabytesPerGame,
              animating.cpuPercent);

  // One whole game, title to the break.
  const ServerProcess server = startServer(servingFor(1), realGame, kServerCores);
  boost::asio::io_context io;
  auto pages = openPages(io, server.port, 1);
  pages[0]->onMessage = gourd::testkit::playToTheBreak;
  runUntil(
      io, [&] { return pages[0]->closed; }, 120);
  const LoadPage& page = *pages[0];
  const double cells = 2.0 * static_cast<double>(page.model.cellsReceived());
  std::printf(
      "a whole game (title to the break, status %d): %zu bytes over the wire for %.0f bytes of changed "
      "cells: %.2f of them\n",
      page.model.gameOver.value_or(-1), page.finalWireBytes, cells, static_cast<double>(page.finalWireBytes) / cells);
  pages.clear();
  stopServer(server);
  return 0;
}
