// gourd-feud: the game in a terminal or in a window of its own, with sound,
// or served to web browsers; a game recorded as it is played, or a
// recording played back.
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_session.h"
#include "app/last_words.h"
#include "app/recording_directory.h"
#include "app/served_game.h"
#include "core/printable.h"
#include "frontends/terminal/run_terminal.h"
#include "frontends/web/run_server.h"
#include "frontends/web/serve_options.h"
#include "frontends/window/video_choice.h"
#include "frontends/window/window_module.h"
#include "record/recording.h"
#include "record/recording_file.h"

namespace {

// Turns the command line into one run of the game and its exit status. --serve as the first
// argument sends the rest to the server; --help and --version answer when they stand alone;
// everything else is parsed into options. From these main builds a session plan, wraps it in a
// function that takes a platform, and gives that function to the window or the terminal to call.
// The plan holds bare pointers to the recording file and the loaded recording, so main owns both
// until the front end has returned.
constexpr int kUsageError = 2;
constexpr int kNowhereToPlay = 1;
constexpr const char* kProgram = "gourd-feud";
// The version comes from the build.
constexpr std::string_view kVersion = GOURD_VERSION;

constexpr std::string_view kHelp =
    "usage: gourd-feud [--window] [--fullscreen] [--square-pixels] [--font FILE]\n"
    "                  [--volume PERCENT] [--record FILE | --play FILE]\n"
    "       gourd-feud --serve [HOST:]PORT [OPTION VALUE]...\n"
    "A comic duel for an 80 x 25 colour text screen with square-wave sound.\n"
    "Name your bean, pick its colour, and throw rock, paper or scissors.\n"
    "Type QUIT or EXIT as the bean's name to leave.\n"
    "Plays in the terminal it is started in (UTF-8, at least 80 x 25), or in a\n"
    "window of its own when asked or when started without a terminal; sound is\n"
    "optional. In the window Alt+Enter or F11 toggles fullscreen, F12 saves\n"
    "the picture as a PNG file in the current directory, and F10 mutes and\n"
    "unmutes the sound (function keys type nothing in the game, and these sit\n"
    "together).\n"
    "  --window         play in a window\n"
    "  --fullscreen     play in a window that fills the screen\n"
    "  --square-pixels  show whole multiples of square pixels, not 4:3\n"
    "  --font FILE      draw the window's characters from FILE, an 8 x 14 font\n"
    "                   (default /usr/share/fonts/pc/Px_IBM_EGA8.ttf, of fonts-pc)\n"
    "  --volume PERCENT play the sound at PERCENT of its level, 0 (mute) to 100\n"
    "                   (the default)\n"
    "  --record FILE    write a recording of the game to FILE, a new file, as it\n"
    "                   is played\n"
    "  --play FILE      play the recording in FILE back at its pace: Space pauses\n"
    "                   and goes on, + and - go faster and slower (1/4x to 8x),\n"
    "                   Esc ends it; the title says that it plays\n"
    "  --help           show this text and exit\n"
    "  --version        show the version and exit\n";
// Printed after the server's own help, because serve() takes these two options out before the
// server sees its arguments.
constexpr std::string_view kServeRecordHelp =
    "    --record-dir DIR         write a recording of every game into DIR (made if\n"
    "                             missing)\n"
    "    --volume PERCENT         the pages' sound at PERCENT of its level (100); each\n"
    "                             page's Sound button still mutes it\n";

// Filled by parseOptions; an option given twice keeps its last value. The volume stands outside
// windowOptions because the terminal needs it too, and main copies it in before a window opens.
struct Options {
  double volume = 1;
  std::optional<std::string> recordFile;
  std::optional<std::string> playFile;
  bool window = false;
  gourd::window::WindowOptions windowOptions;
};

// What was printed on standard output reached it: status 0, or 2 and why.
int written() {
  // Text may still wait in the buffer, so a full disk shows in the stream's state only once it is
  // flushed.
  std::cout.flush();
  if (std::cout) return 0;
  std::cerr << kProgram << ": cannot write to standard output.\n";
  return kUsageError;
}

// Returns the status, so that a caller can report and leave in one statement.
int usageError(const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n";
  return kUsageError;
}

using gourd::inQuotes;
using gourd::printable;

// True when printable would change the text. parseOptions treats such a value as missing, so the
// error names the option before it.
bool hasControls(std::string_view text) { return printable(text) != text; }

// A whole percentage from 0 to 100 as a level from 0 to 1.
std::optional<double> parseVolume(std::string_view text) {
  int percent = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
  // The number has to fill the whole text: "50" passes, while "50%" stops at the percent sign and
  // is refused, as are "", "+5" and "101".
  if (error != std::errc{} || end != text.data() + text.size() || percent < 0 || percent > 100) return std::nullopt;
  // The divisor is a double; whole-number division would turn 50 into 0 instead of 0.5.
  return percent / 100.0;
}

std::string volumeError(std::string_view text) {
  return "--volume takes a percentage from 0 to 100, not " + inQuotes(text);
}

// The options, or the sentence that says what is wrong with them.
std::optional<std::string> parseOptions(int argc, char** argv, Options& options) {
  std::string standAloneWithOthers;  // --help or --version, given with more
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A value may start with dashes: in "--record --window" the file is named --window and no
    // window is asked for. The last argument has no value, so an option there that needs one ends
    // in the error below.
    const bool hasValue = i + 1 < argc && !hasControls(argv[i + 1]);
    if ((arg == "--record" || arg == "--play") && hasValue) {
      if (*argv[i + 1] == '\0') return std::string(arg) + " needs the name of a file, and '' names none";
      (arg == "--record" ? options.recordFile : options.playFile) = argv[++i];
    } else if (arg == "--window") {
      options.window = true;
    } else if (arg == "--fullscreen") {
      // Options that make sense in a window alone also choose the window, so --window need not be
      // given with them.
      options.window = options.windowOptions.display.fullscreen = true;
    } else if (arg == "--square-pixels") {
      options.window = true;
      options.windowOptions.display.shape = gourd::window::PixelShape::square;
    } else if (arg == "--volume" && hasValue) {
      const std::optional<double> volume = parseVolume(argv[++i]);
      if (!volume) return volumeError(argv[i]);
      options.volume = *volume;
    } else if (arg == "--font" && hasValue) {
      options.window = true;
      options.windowOptions.fontFile = argv[++i];
    } else if (arg == "--help" || arg == "--version") {
      // main has already answered either one standing alone, so here there are other arguments as
      // well. The complaint waits for the end of the loop, which lets a bad argument further on be
      // reported first.
      standAloneWithOthers = std::string(arg);
    } else {
      return "unknown or incomplete argument " + inQuotes(arg) + "; see --help";
    }
  }
  if (!standAloneWithOthers.empty()) return standAloneWithOthers + " goes alone";
  if (options.recordFile && options.playFile) return "--record and --play do not go together";
  return std::nullopt;
}

// --serve: its own arguments but --record-dir DIR and --volume PERCENT,
// which are the program's.
int serve(const std::vector<std::string_view>& arguments) {
  std::vector<std::string_view> forServer;
  std::unique_ptr<gourd::app::RecordingDirectory> directory;
  double volume = 1;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // The first argument is the address and goes to the server whatever it says. With "8080
    // --volume 50" the server gets just 8080; a trailing --volume without a value is passed on for
    // the server to judge.
    const bool hasValue = i > 0 && i + 1 < arguments.size();
    if (hasValue && arguments[i] == "--record-dir") {
      std::string error;
      directory = gourd::app::RecordingDirectory::open(std::string(arguments[++i]), error);
      if (!directory) return usageError(error);
    } else if (hasValue && arguments[i] == "--volume") {
      const std::optional<double> level = parseVolume(arguments[++i]);
      if (!level) return usageError(volumeError(arguments[i]));
      volume = *level;
    } else {
      forServer.push_back(arguments[i]);
    }
  }
  // The pointer is null without --record-dir. The directory stays owned here until runServer has
  // returned.
  return gourd::web::runServer(kProgram, forServer, volume, gourd::app::servedGame(directory.get()));
}

}  // namespace

int main(int argc, char** argv) {
  // Further along the line --serve is not recognised, and parseOptions refuses it as unknown.
  if (argc > 1 && std::string_view(argv[1]) == "--serve")
    return serve(std::vector<std::string_view>(argv + 2, argv + argc));
  if (argc == 2) {
    const std::string_view arg = argv[1];
    if (arg == "--help") {
      std::cout << kHelp << gourd::web::kServeHelp << kServeRecordHelp;
      return written();
    }
    if (arg == "--version") {
      std::cout << kProgram << " " << kVersion << "\n";
      return written();
    }
  }
  Options options;
  // The whole command line is accepted before any file is touched, so a wrong argument leaves no
  // new recording behind.
  if (const auto wrong = parseOptions(argc, argv, options)) return usageError(*wrong);

  // recordingFailed stays unset, so a recording that can no longer be written ends the game
  // instead of letting it go on.
  gourd::app::SessionPlan plan;
  std::unique_ptr<gourd::RecordingFile> recordTo;
  if (options.recordFile) {
    std::string error;
    recordTo = gourd::RecordingFile::create(*options.recordFile, error);
    if (!recordTo) return usageError(error);
    plan.recordTo = recordTo.get();
  }
  // Where nothing is played (or not even the recording's first lines could
  // be written), no empty recording is left behind.
  const auto forgetRecording = [&] {
    if (recordTo) recordTo->discardUnused();
  };
  std::optional<gourd::Recording> recording;
  if (options.playFile) {
    std::string error;
    recording = gourd::loadRecording(*options.playFile, kVersion, error);
    if (!recording) return usageError(error);
    // Points into the optional above, which must not be reset or assigned again while a session
    // can run.
    plan.play = &*recording;
    plan.playName = *options.playFile;
  }
  // Started from a desktop's menu there is no terminal: the window opens.
  if (!options.window && !(isatty(STDIN_FILENO) && isatty(STDOUT_FILENO))) {
    // Reached when either input or output is no terminal, so a game with its output sent to a file
    // also looks for a display.
    if (!gourd::window::displayAvailable()) {
      std::cerr << kProgram
                << ": it needs a terminal to play in or a display to open its window on, and has neither.\n";
      // The recording file was created further up, before it was known whether there is anywhere
      // to play.
      forgetRecording();
      return kNowhereToPlay;
    }
    options.window = true;
  }
  std::optional<gourd::app::LastWords> lastWords;
  // The handlers are in place before a front end starts, and they point at the file that recordTo
  // owns, so they have to go before it does.
  if (recordTo) lastWords.emplace(*recordTo);
  const auto session = [&](gourd::Platform& platform) { gourd::app::runSession(platform, plan); };
  options.windowOptions.volume = options.volume;
  const int status = options.window ? gourd::window::runInWindowModule(kProgram, options.windowOptions, session)
                                    : gourd::terminal::runOnTerminal(kProgram, options.volume, session);
  // The handlers go first, so that a signal arriving now cannot write a stop line to the file
  // while it is being discarded.
  lastWords.reset();
  forgetRecording();
  return status;
}
