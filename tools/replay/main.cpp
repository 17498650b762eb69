// gourd-replay: runs the real game on the headless console with a virtual
// clock, keys from a script, and writes a JSON Lines transcript.
#include <charconv>
#include <filesystem>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "core/program_end.h"
#include "frontends/headless/headless_platform.h"
#include "game/flow/game_flow.h"
#include "picture/font.h"
#include "png_screens.h"
#include "record/key_script.h"
#include "record/transcript.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kNoPictures = 1;

const char* const kUsage =
    "usage: gourd-replay --keys FILE [--time SECONDS] [--tones] [--clears] [--png DIR]\n"
    "Runs the game on a headless console with keys from FILE ('-' for standard input)\n"
    "and writes a JSON Lines transcript to standard output; with --png, also each\n"
    "screen record as an exact 640 x 350 PNG file in DIR, numbered in order.\n";

struct Options {
  std::string keysFile;
  double time = gourd::headless::HeadlessPlatform::kNoon;
  bool tones = false;
  bool clears = false;
  std::string pngFolder;  // empty: no pictures
};

int usageError(const std::string& message) {
  std::cerr << "gourd-replay: " << message << "\n" << kUsage;
  return kUsageError;
}

bool readAll(const std::string& file, std::string& text) {
  if (file == "-") {
    text.assign(std::istreambuf_iterator<char>(std::cin), {});
    return true;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text.assign(std::istreambuf_iterator<char>(in), {});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool haveKeys = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help") {
      std::cout << kUsage;
      return 0;
    } else if (arg == "--keys" && i + 1 < argc) {
      options.keysFile = argv[++i];
      haveKeys = true;
    } else if (arg == "--time" && i + 1 < argc) {
      const std::string value = argv[++i];
      const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), options.time);
      if (ec != std::errc{} || end != value.data() + value.size() || !(options.time >= 0 && options.time < 86400))
        return usageError("--time needs seconds since midnight, from 0 to below 86400");
    } else if (arg == "--tones") {
      options.tones = true;
    } else if (arg == "--clears") {
      options.clears = true;
    } else if (arg == "--png" && i + 1 < argc) {
      options.pngFolder = argv[++i];
    } else {
      return usageError("unknown or incomplete argument '" + arg + "'");
    }
  }
  if (!haveKeys) return usageError("--keys FILE is required");

  std::string text;
  if (!readAll(options.keysFile, text)) return usageError("cannot read the key script '" + options.keysFile + "'");
  gourd::KeyScriptError error;
  auto script = gourd::parseKeyScript(text, &error);
  if (!script) {
    std::cerr << "gourd-replay: key script, byte " << error.offset << ": " << error.message << "\n";
    return kUsageError;
  }

  std::optional<gourd::picture::Font> font;
  if (!options.pngFolder.empty()) {
    std::string error;
    font = gourd::picture::loadFont(gourd::picture::kFontFile, error);
    if (!font) {
      std::cerr << "gourd-replay: " << error << "\n";
      return kNoPictures;
    }
    if (!std::filesystem::is_directory(options.pngFolder))
      return usageError("--png needs a folder that is there ('" + options.pngFolder + "' is not)");
  }

  std::ios::sync_with_stdio(false);
  gourd::TranscriptWriter writer(std::cout, options.tones, options.clears);
  std::optional<gourd::PngScreens> pictures;
  if (font) pictures.emplace(writer, *font, options.pngFolder, options.clears);
  gourd::headless::HeadlessPlatform platform(std::move(*script), options.time);
  gourd::Console console(platform);
  gourd::ConsoleObserver& observer = pictures ? static_cast<gourd::ConsoleObserver&>(*pictures) : writer;
  console.setObserver(&observer);
  gourd::Game game{console, {}};
  const gourd::headless::RunEnd run = gourd::headless::runScript([&] { gourd::runGame(game); });
  observer.screen(run.outOfKeys ? "end-of-keys" : "exit", console.elapsed(), console.screen());
  const int status = run.end ? run.end->status : 0;
  if (run.end && !run.end->reason.empty()) std::cerr << "gourd-replay: " << run.end->reason << "\n";
  writer.exit(status);
  if (pictures && !pictures->failed().empty()) {
    std::cerr << "gourd-replay: cannot write " << pictures->failed() << "\n";
    return kNoPictures;
  }
  return status;
}
