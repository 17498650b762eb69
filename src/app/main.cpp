// gourd-feud: the game in a terminal, with sound.
#include <iostream>
#include <string_view>
#include <vector>

#include "frontends/terminal/run_terminal.h"
#include "frontends/web/run_server.h"
#include "frontends/web/serve_options.h"
#include "game/flow/game_flow.h"

namespace {

constexpr int kUsageError = 2;
constexpr const char* kProgram = "gourd-feud";
// The version comes from the build.
constexpr std::string_view kVersion = GOURD_VERSION;

constexpr std::string_view kHelp =
    "usage: gourd-feud [--serve [HOST:]PORT [OPTION VALUE]...]\n"
    "A comic duel for an 80 x 25 colour text screen with square-wave sound.\n"
    "Name your bean, pick its colour, and throw rock, paper or scissors.\n"
    "Type QUIT or EXIT as the bean's name to leave.\n"
    "Needs a UTF-8 terminal of at least 80 x 25; sound is optional.\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n";

void playGame(gourd::Console& console) {
  gourd::Game game{console, {}};
  gourd::runGame(game);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::string_view arg = argv[1];
    if (arg == "--serve") return gourd::web::runServer(kProgram, std::vector<std::string_view>(argv + 2, argv + argc), playGame);
    if (arg == "--help" && argc == 2) {
      std::cout << kHelp << gourd::web::kServeHelp;
      return 0;
    }
    if (arg == "--version" && argc == 2) {
      std::cout << kProgram << " " << kVersion << "\n";
      return 0;
    }
    std::cerr << kProgram << ": takes no arguments but --help or --version (got '" << (argc == 2 ? arg : argv[argc - 1])
              << "')\n";
    return kUsageError;
  }
  return gourd::terminal::runOnTerminal(kProgram, playGame);
}
