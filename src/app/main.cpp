// gourd-feud: the game in a terminal, in a window of its own or served to
// web browsers, with sound.
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/terminal/run_terminal.h"
#include "frontends/web/run_server.h"
#include "frontends/web/serve_options.h"
#include "frontends/window/run_window.h"
#include "game/flow/game_flow.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kNowhereToPlay = 1;
constexpr const char* kProgram = "gourd-feud";
// The version comes from the build.
constexpr std::string_view kVersion = GOURD_VERSION;

constexpr std::string_view kHelp =
    "usage: gourd-feud [--window] [--fullscreen] [--square-pixels] [--font FILE]\n"
    "       gourd-feud --serve [HOST:]PORT [OPTION VALUE]...\n"
    "A comic duel for an 80 x 25 colour text screen with square-wave sound.\n"
    "Name your bean, pick its colour, and throw rock, paper or scissors.\n"
    "Type QUIT or EXIT as the bean's name to leave.\n"
    "Plays in the terminal it is started in (UTF-8, at least 80 x 25), or in a\n"
    "window of its own when asked or when started without a terminal; sound is\n"
    "optional. In the window Alt+Enter or F11 toggles fullscreen and F12 saves\n"
    "the picture as a PNG file in the current directory.\n"
    "  --window         play in a window\n"
    "  --fullscreen     play in a window that fills the screen\n"
    "  --square-pixels  show whole multiples of square pixels, not 4:3\n"
    "  --font FILE      draw the window's characters from FILE, an 8 x 14 font\n"
    "                   (default /usr/share/fonts/pc/Px_IBM_EGA8.ttf, of fonts-pc)\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n";

void playGame(gourd::Console& console) {
  gourd::Game game{console, {}};
  gourd::runGame(game);
}

struct Choice {
  bool window = false;
  gourd::window::WindowOptions options;
};

// An argument as it may be shown: no byte of it reaches the terminal as a
// control.
std::string printable(std::string_view arg) {
  std::string shown(arg);
  std::replace_if(shown.begin(), shown.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }, '?');
  return shown;
}

bool hasControls(std::string_view text) { return printable(text) != text; }

// The options of the play itself; the first argument that is none, if any.
std::optional<std::string_view> parse(int argc, char** argv, Choice& choice) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--window") {
      choice.window = true;
    } else if (arg == "--fullscreen") {
      choice.window = choice.options.display.fullscreen = true;
    } else if (arg == "--square-pixels") {
      choice.window = true;
      choice.options.display.shape = gourd::window::PixelShape::square;
    } else if (arg == "--font" && i + 1 < argc && !hasControls(argv[i + 1])) {
      choice.window = true;
      choice.options.fontFile = argv[++i];
    } else {
      return arg;
    }
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view first = argc > 1 ? argv[1] : "";
  if (first == "--serve") return gourd::web::runServer(kProgram, std::vector<std::string_view>(argv + 2, argv + argc), playGame);
  if (argc == 2 && first == "--help") {
    std::cout << kHelp << gourd::web::kServeHelp;
    return 0;
  }
  if (argc == 2 && first == "--version") {
    std::cout << kProgram << " " << kVersion << "\n";
    return 0;
  }
  Choice choice;
  // --help and --version stand alone: what came with them is named.
  const bool alone = first == "--help" || first == "--version";
  if (const auto bad = alone ? std::optional<std::string_view>(argv[2]) : parse(argc, argv, choice)) {
    std::cerr << kProgram << ": unknown or incomplete argument '" << printable(*bad) << "'; see --help\n";
    return kUsageError;
  }
  // Started from a desktop's menu there is no terminal: the window opens.
  if (!choice.window && !(isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))) {
    if (!gourd::window::displayAvailable()) {
      std::cerr << kProgram << ": it needs a terminal to play in or a display to open its window on, and has neither.\n";
      return kNowhereToPlay;
    }
    choice.window = true;
  }
  if (choice.window) return gourd::window::runInWindow(kProgram, choice.options, playGame);
  return gourd::terminal::runOnTerminal(kProgram, playGame);
}
