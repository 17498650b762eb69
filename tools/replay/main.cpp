// gourd-replay: runs the real game on the headless console with a virtual
// clock, its keys from a key script or its keys and clock readings from a
// recording, writes a JSON Lines transcript, and exports what the game
// showed and sounded, its screens as PNG files among it.
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/std_gaps.h"
#include "frontends/headless/headless_platform.h"
#include "picture/font.h"
#include "record/key_script.h"
#include "record/recording.h"
#include "record/transcript.h"
#include "tools/replay/apng_export.h"
#include "tools/replay/cast_export.h"
#include "tools/replay/png_screens.h"
#include "tools/replay/replay_run.h"
#include "tools/replay/wav_export.h"

namespace {

using gourd::replay::kInputError;

constexpr std::string_view kVersion = GOURD_VERSION;

const char* const kUsage =
    "usage: gourd-replay (--keys FILE [--time SECONDS] | --recording FILE) [--tones] [--clears]\n"
    "                    [--wav FILE] [--cast FILE] [--apng FILE] [--png DIR]\n"
    "Runs the game on a headless console with keys from a key script FILE ('-' for\n"
    "standard input), or with the keys and clock readings of a recording that\n"
    "gourd-feud --record made, and writes a JSON Lines transcript to standard output.\n"
    "  --wav FILE   the sound as a WAV file (48000 Hz, mono, 16-bit)\n"
    "  --cast FILE  the screens as an asciicast (version 2) terminal recording\n"
    "  --apng FILE  the screens as an animated PNG (640 x 350)\n"
    "  --png DIR    each screen record as an exact 640 x 350 PNG file in DIR, numbered\n";

struct Export {
  std::string file;
  std::function<bool(std::ostream&, const gourd::Footage&)> write;
};

struct Options {
  bool apng = false;
  std::string keysFile;
  std::string recordingFile;
  std::optional<double> time;
  bool tones = false;
  bool clears = false;
  std::vector<Export> exports;
  std::string pngFolder;  // empty: no pictures
};

// The text mode's font, for the pictures; loaded before the game runs.
gourd::picture::Font& font() {
  static gourd::picture::Font loaded;
  return loaded;
}

int usageError(const std::string& message) {
  std::cerr << "gourd-replay: " << message << "\n" << kUsage;
  return kInputError;
}

int inputError(const std::string& message) {
  std::cerr << "gourd-replay: " << message << "\n";
  return kInputError;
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

// Parses the arguments; a message on what is wrong, or nothing.
std::optional<std::string> parseArguments(int argc, char** argv, Options& options, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help") {
      help = true;
    } else if (arg == "--keys" && hasValue) {
      options.keysFile = argv[++i];
    } else if (arg == "--recording" && hasValue) {
      options.recordingFile = argv[++i];
    } else if (arg == "--time" && hasValue) {
      const std::string value = argv[++i];
      const std::optional<double> time = gourd::parseDouble(value);
      if (!time || !(*time >= 0 && *time < 86400)) return "--time needs seconds since midnight, from 0 to below 86400";
      options.time = time;
    } else if (arg == "--tones") {
      options.tones = true;
    } else if (arg == "--clears") {
      options.clears = true;
    } else if (arg == "--wav" && hasValue) {
      options.exports.push_back({argv[++i], gourd::replay::writeWav});
    } else if (arg == "--cast" && hasValue) {
      options.exports.push_back({argv[++i], [](std::ostream& out, const gourd::Footage& footage) {
                                   gourd::replay::writeCast(out, footage);
                                   return true;
                                 }});
    } else if (arg == "--apng" && hasValue) {
      options.apng = true;
      options.exports.push_back({argv[++i], [](std::ostream& out, const gourd::Footage& footage) {
                                   gourd::replay::writeApng(out, footage, font());
                                   return true;
                                 }});
    } else if (arg == "--png" && hasValue) {
      options.pngFolder = argv[++i];
    } else {
      return "unknown or incomplete argument '" + arg + "'";
    }
  }
  if (help) return std::nullopt;
  if (options.keysFile.empty() == options.recordingFile.empty()) return "give one of --keys FILE and --recording FILE";
  if (options.time && !options.recordingFile.empty()) return "--time goes with --keys: a recording has its own";
  if (!options.pngFolder.empty() && !std::filesystem::is_directory(options.pngFolder))
    return "--png needs a folder that is there ('" + options.pngFolder + "' is not)";
  return std::nullopt;
}

// The game's input from the file the options name; a message if it cannot be had.
std::optional<std::string> readInput(const Options& options, gourd::replay::ReplayInput& input) {
  std::string text;
  const std::string& file = options.recordingFile.empty() ? options.keysFile : options.recordingFile;
  if (!options.recordingFile.empty()) {
    std::string sentence;
    if (file != "-") {
      input.recording = gourd::loadRecording(file, kVersion, sentence);
    } else {
      gourd::RecordingError error;
      input.recording = gourd::readRecording(STDIN_FILENO, kVersion, error);
      if (!input.recording) sentence = gourd::recordingErrorSentence("-", error);
    }
    if (!input.recording) return sentence;
    return std::nullopt;
  }
  if (!readAll(file, text)) return "cannot read '" + file + "'";
  gourd::KeyScriptError error;
  auto script = gourd::parseKeyScript(text, &error);
  if (!script) return "key script, byte " + std::to_string(error.offset) + ": " + error.message;
  input.keys = std::move(*script);
  input.timeOfDay = options.time.value_or(gourd::headless::HeadlessPlatform::kNoon);
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool help = false;
  if (const auto wrong = parseArguments(argc, argv, options, help)) return usageError(*wrong);
  if (help) {
    std::cout << kUsage;
    return 0;
  }
  gourd::replay::ReplayInput input;
  if (const auto wrong = readInput(options, input)) return inputError(*wrong);
  if (options.apng || !options.pngFolder.empty()) {
    std::string error;
    const auto loaded = gourd::picture::loadFont(gourd::picture::kFontFile, error);
    if (!loaded) return inputError(error);
    font() = *loaded;
  }
  std::vector<std::ofstream> outputs;
  for (const Export& e : options.exports) {
    outputs.emplace_back(e.file, std::ios::binary | std::ios::trunc);
    if (!outputs.back()) return inputError("cannot write '" + e.file + "'");
  }

  std::ios::sync_with_stdio(false);
  gourd::TranscriptWriter writer(std::cout, options.tones, options.clears);
  std::optional<gourd::PngScreens> pictures;
  if (!options.pngFolder.empty()) pictures.emplace(writer, font(), options.pngFolder, options.clears);
  gourd::ConsoleObserver& observer = pictures ? static_cast<gourd::ConsoleObserver&>(*pictures) : writer;
  gourd::Footage footage;
  const gourd::replay::ReplayOutcome outcome =
      gourd::replay::runReplay(input, observer, options.exports.empty() ? nullptr : &footage);
  writer.exit(outcome.status);
  if (outcome.trouble)
    std::cerr << "gourd-replay: "
              << gourd::recordingErrorSentence(options.recordingFile, {outcome.trouble->line, outcome.trouble->message})
              << "\n";
  else if (!outcome.reason.empty())
    std::cerr << "gourd-replay: " << outcome.reason << "\n";

  if (!options.exports.empty() && footage.length() > gourd::replay::kLongestExportSeconds)
    return inputError("the game lasts over 12 hours, too long to export");
  for (std::size_t i = 0; i < options.exports.size(); ++i) {
    const Export& e = options.exports[i];
    if (!e.write(outputs[i], footage)) return inputError("the game is too long for " + e.file);
    outputs[i].close();
    if (!outputs[i]) return inputError("cannot write '" + e.file + "'");
  }
  if (pictures && !pictures->failed().empty()) return inputError("cannot write '" + pictures->failed() + "'");
  return outcome.status;
}
