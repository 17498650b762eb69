// gourd-web-load: a bounded load run on loopback. A server in this process
// plays the real game to as many pages at once as asked, each page playing
// it to its end (a name, a colour, then a break at the first throw); every
// game must end with the break's status, every update must be well formed,
// and the server must have no game left. Stops by itself within its time.
//   gourd-web-load [--games N] [--seconds LIMIT]

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frontends/web/run_server.h"
#include "frontends/web/web_server.h"
#include "game/flow/game_flow.h"
#include "load_page.h"
#include "picture/font.h"

int main(int argc, char** argv) {
  int games = 500;
  double limit = 240;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--games") games = std::atoi(argv[i + 1]);
    if (flag == "--seconds") limit = std::atof(argv[i + 1]);
  }
  gourd::web::raiseDescriptorLimit();
  gourd::web::ServeOptions options;
  options.port = "0";
  options.limits.maxGames = static_cast<std::size_t>(games);
  options.limits.maxPendingConnections = static_cast<std::size_t>(games) + 16;
  gourd::web::Server server(
      options, gourd::picture::Font{},
      [](gourd::Platform& platform, const gourd::web::GameLog&) {
        gourd::Console console(platform);
        gourd::Game game{console, {}};
        gourd::runGame(game);
      },
      nullptr);
  const unsigned short port = server.listen().port();
  std::thread serving([&] { server.run(); });

  const auto started = std::chrono::steady_clock::now();
  boost::asio::io_context io;
  std::vector<std::shared_ptr<gourd::testkit::LoadPage>> pages;
  for (int i = 0; i < games; ++i) {
    auto page = std::make_shared<gourd::testkit::LoadPage>(io, port);
    page->onMessage = gourd::testkit::playToTheBreak;
    pages.push_back(page);
    page->start();
  }
  io.run_for(std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(limit)));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

  int ended = 0;
  int wrong = 0;
  for (const auto& page : pages) {
    if (page->closed && page->model.gameOver == gourd::testkit::kBreakStatus && !page->broken) {
      ++ended;
    } else if (page->closed) {
      ++wrong;
    }
  }
  // Pages still open end their games as they go.
  pages.clear();
  io.restart();
  io.poll();
  for (int i = 0; i < 100 && server.games() > 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::size_t left = server.games();
  server.stop();
  serving.join();
  std::cout << "web load: " << games << " games at once, " << ended << " played to their end, " << wrong
            << " ended otherwise, " << (games - ended - wrong) << " unfinished, in " << static_cast<int>(seconds)
            << " s; " << left << " games left on the server\n";
  return ended == games && left == 0 ? 0 : 1;
}
