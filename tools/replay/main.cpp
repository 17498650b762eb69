// gourd-replay: runs the real game on the headless console with a virtual
// clock, keys from a script, and writes a JSON Lines transcript.
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/program_end.h"
#include "frontends/headless/headless_platform.h"
#include "game/flow/game_flow.h"
#include "record/key_script.h"
#include "record/transcript.h"

namespace {

constexpr int kUsageError = 2;

const char* const kUsage =
    "usage: gourd-replay --keys FILE [--time SECONDS] [--tones] [--clears]\n"
    "Runs the game on a headless console with keys from FILE ('-' for standard input)\n"
    "and writes a JSON Lines transcript to standard output.\n";

struct Options {
  std::string keysFile;
  double time = gourd::headless::HeadlessPlatform::kNoon;
  bool tones = false;
  bool clears = false;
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

  std::ios::sync_with_stdio(false);
  gourd::TranscriptWriter writer(std::cout, options.tones, options.clears);
  gourd::headless::HeadlessPlatform platform(std::move(*script), options.time);
  gourd::Console console(platform);
  console.setObserver(&writer);
  gourd::Game game{console, {}};
  const gourd::headless::RunEnd run = gourd::headless::runScript([&] { gourd::runGame(game); });
  writer.screen(run.outOfKeys ? "end-of-keys" : "exit", console.elapsed(), console.screen());
  const int status = run.end ? run.end->status : 0;
  if (run.end && !run.end->reason.empty()) std::cerr << "gourd-replay: " << run.end->reason << "\n";
  writer.exit(status);
  return status;
}
