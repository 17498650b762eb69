// gourd-feud: the game in a terminal, with sound, or served to web
// browsers; a game recorded as it is played, or a recording played back.
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game_session.h"
#include "app/recording_directory.h"
#include "frontends/terminal/run_terminal.h"
#include "frontends/web/run_server.h"
#include "frontends/web/serve_options.h"
#include "record/recording.h"

namespace {

constexpr int kUsageError = 2;
constexpr const char* kProgram = "gourd-feud";
// The version comes from the build.
constexpr std::string_view kVersion = GOURD_VERSION;

constexpr std::string_view kHelp =
    "usage: gourd-feud [--record FILE | --play FILE | --serve [HOST:]PORT [OPTION VALUE]...]\n"
    "A comic duel for an 80 x 25 colour text screen with square-wave sound.\n"
    "Name your bean, pick its colour, and throw rock, paper or scissors.\n"
    "Type QUIT or EXIT as the bean's name to leave.\n"
    "Needs a UTF-8 terminal of at least 80 x 25; sound is optional.\n"
    "  --record FILE  write a recording of the game to FILE as it is played\n"
    "  --play FILE    play the recording in FILE back at its pace (Esc ends it)\n"
    "  --help         show this text and exit\n"
    "  --version      show the version and exit\n";
constexpr std::string_view kServeRecordHelp = "    --record-dir DIR         write a recording of every game into DIR\n";

struct Options {
  std::string recordFile;
  std::string playFile;
  std::string standAloneWithOthers;  // --help or --version, given with more
};

int usageError(const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n";
  return kUsageError;
}

// The options, or the sentence that says what is wrong with them.
std::optional<std::string> parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--record" || arg == "--play") && i + 1 < argc) {
      (arg == "--record" ? options.recordFile : options.playFile) = argv[++i];
    } else if (arg == "--help" || arg == "--version") {
      options.standAloneWithOthers = std::string(arg);
    } else {
      return "takes no arguments but --record FILE, --play FILE, --serve, --help or --version (got '" +
             std::string(arg) + "')";
    }
  }
  if (!options.standAloneWithOthers.empty()) return options.standAloneWithOthers + " goes alone";
  if (!options.recordFile.empty() && !options.playFile.empty()) return "--record and --play do not go together";
  return std::nullopt;
}

// --serve: its own arguments but --record-dir DIR, which is the program's.
int serve(const std::vector<std::string_view>& arguments) {
  std::vector<std::string_view> forServer;
  std::unique_ptr<gourd::app::RecordingDirectory> directory;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0 && arguments[i] == "--record-dir" && i + 1 < arguments.size()) {
      std::string error;
      directory = gourd::app::RecordingDirectory::open(std::string(arguments[++i]), error);
      if (!directory) return usageError(error);
    } else {
      forServer.push_back(arguments[i]);
    }
  }
  return gourd::web::runServer(kProgram, forServer, [&](gourd::Platform& platform) {
    gourd::app::SessionPlan plan;
    std::ofstream out;
    if (directory && directory->next(out)) plan.recordTo = &out;
    gourd::app::runSession(platform, plan);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string_view(argv[1]) == "--serve")
    return serve(std::vector<std::string_view>(argv + 2, argv + argc));
  if (argc == 2) {
    const std::string_view arg = argv[1];
    if (arg == "--help") {
      std::cout << kHelp << gourd::web::kServeHelp << kServeRecordHelp;
      return 0;
    }
    if (arg == "--version") {
      std::cout << kProgram << " " << kVersion << "\n";
      return 0;
    }
  }
  Options options;
  if (const auto wrong = parseOptions(argc, argv, options)) return usageError(*wrong);

  gourd::app::SessionPlan plan;
  std::ofstream recordTo;
  if (!options.recordFile.empty()) {
    recordTo.open(options.recordFile, std::ios::binary | std::ios::trunc);
    if (!recordTo) return usageError("cannot write the recording '" + options.recordFile + "'");
    plan.recordTo = &recordTo;
  }
  std::optional<gourd::Recording> recording;
  if (!options.playFile.empty()) {
    std::ifstream in(options.playFile, std::ios::binary);
    if (!in) return usageError("cannot read the recording '" + options.playFile + "'");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    gourd::RecordingError error;
    recording = gourd::parseRecording(text, kVersion, &error);
    if (!recording)
      return usageError(options.playFile + ", line " + std::to_string(error.line) + ": " + error.message + ".");
    plan.play = &*recording;
    plan.playName = options.playFile;
  }
  return gourd::terminal::runOnTerminal(kProgram,
                                        [&](gourd::Platform& platform) { gourd::app::runSession(platform, plan); });
}
