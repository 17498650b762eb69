// gourd-replay: runs the real game on the headless console with a virtual
// clock, its keys from a key script or its keys and clock readings from a
// recording, writes a JSON Lines transcript, and exports what the game
// showed and sounded, its screens as PNG files among it. Every output is
// written whole or not at all, and a failure is status 2 in one sentence.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/printable.h"
#include "core/std_gaps.h"
#include "frontends/headless/headless_platform.h"
#include "picture/font.h"
#include "record/key_script.h"
#include "record/recording.h"
#include "record/transcript.h"
#include "tools/replay/apng_export.h"
#include "tools/replay/cast_export.h"
#include "tools/replay/descriptor_output.h"
#include "tools/replay/output_file.h"
#include "tools/replay/png_screens.h"
#include "tools/replay/replay_run.h"
#include "tools/replay/wav_export.h"

namespace {

using gourd::replay::kInputError;

constexpr std::string_view kVersion = GOURD_VERSION;
// A key script is typed text: a few kilobytes; no more than this is read.
constexpr std::size_t kLargestKeyScript = std::size_t{16} << 20;

const char* const kUsage =
    "usage: gourd-replay (--keys FILE [--time SECONDS] | --recording FILE) [--transcript] [--tones]\n"
    "                    [--clears] [--wav FILE] [--cast FILE] [--apng FILE] [--png DIR]\n"
    "Runs the game on a headless console with keys from a key script FILE ('-' for\n"
    "standard input), or with the keys and clock readings of a recording that\n"
    "gourd-feud --record made, and writes a JSON Lines transcript of what it showed\n"
    "to standard output: always when no export is asked for, else only with\n"
    "--transcript or when standard output is not a terminal.\n"
    "  --time SECONDS  the time of day the key script's game starts at (default noon)\n"
    "  --transcript    write the transcript even with exports, into a terminal\n"
    "  --tones         list every tone and tune in the transcript as well\n"
    "  --clears        record the screen at every clear too, not only at every wait\n"
    "  --wav FILE      the sound as a WAV file (48000 Hz, mono, 16-bit)\n"
    "  --cast FILE     the screens as an asciicast (version 2) terminal recording\n"
    "  --apng FILE     the screens as an animated PNG (640 x 350)\n"
    "  --png DIR       each screen record as an exact 640 x 350 PNG file in DIR, an\n"
    "                  empty folder, numbered\n"
    "Each export is written into a temporary file beside FILE and put in its place\n"
    "only when it is whole. Exit status: the game's, or 2 when an input or output\n"
    "is wrong or an output cannot be written.\n";

enum class Kind { wav, cast, apng };

// One export asked for. The file carries the option as typed beside the path, so that a complaint
// can name both.
struct Export {
  Kind kind;
  gourd::replay::NamedFile file;
};

struct Options {
  std::optional<std::string> keysFile;
  std::optional<std::string> recordingFile;
  std::optional<double> time;
  bool transcript = false;
  bool tones = false;
  bool clears = false;
  std::vector<Export> exports;
  std::optional<std::string> pngFolder;

  // True when the font is needed, for an animated PNG or for numbered PNG files; main loads it
  // only then.
  bool pictures() const {
    for (const Export& e : exports)
      if (e.kind == Kind::apng) return true;
    return pngFolder.has_value();
  }
  // The input as a named file, to be compared with the outputs. Standard input ('-') gives
  // nothing, as there is no path to compare.
  std::optional<gourd::replay::NamedFile> input() const {
    if (recordingFile && *recordingFile != "-") return gourd::replay::NamedFile{"--recording", *recordingFile};
    if (keysFile && *keysFile != "-") return gourd::replay::NamedFile{"--keys", *keysFile};
    return std::nullopt;
  }
};

struct ExportOption {
  std::string_view name;
  Kind kind;
};
// The options that each add one export. A new kind needs a row here and its own handling in
// Exports::open.
constexpr std::array<ExportOption, 3> kExportOptions = {{
    {"--wav", Kind::wav},
    {"--cast", Kind::cast},
    {"--apng", Kind::apng},
}};

// The text mode's font, for the pictures; loaded before the game runs.
gourd::picture::Font& font() {
  static gourd::picture::Font loaded;
  return loaded;
}

// For a wrong command line: the sentence, then the usage. It goes to standard error, so that
// standard output carries nothing but the transcript.
int usageError(const std::string& message) {
  std::cerr << "gourd-replay: " << message << "\n" << kUsage;
  return kInputError;
}

// For input or output that fails although the command line was well formed: the sentence alone,
// with the same status.
int inputError(const std::string& message) {
  std::cerr << "gourd-replay: " << message << "\n";
  return kInputError;
}

// Parses the arguments; a message on what is wrong, or nothing.
std::optional<std::string> parseArguments(int argc, char** argv, Options& options, bool& help) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // False for the last argument. An option that needs a value then matches no branch below and
    // ends in the "unknown or incomplete" message.
    const bool hasValue = i + 1 < argc;
    const auto exportOption = std::find_if(kExportOptions.begin(), kExportOptions.end(),
                                           [&](const ExportOption& e) { return e.name == arg; });
    if (arg == "--help") {
      // Parsing goes on, so a wrong argument after --help is still reported; only the checks after
      // the loop are passed over.
      help = true;
    } else if ((arg == "--keys" || arg == "--recording") && hasValue) {
      // An empty name is refused here, since readKeyScript and readInput treat every name but '-'
      // as a file to open.
      if (*argv[i + 1] == '\0') return arg + " needs the name of a file, and '' names none";
      (arg == "--keys" ? options.keysFile : options.recordingFile) = argv[++i];
    } else if (arg == "--time" && hasValue) {
      const std::optional<double> time = gourd::parseDouble(argv[++i]);
      // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
      // 86399.5 passes and 86400 does not.
      if (!time || !(*time >= 0 && *time < 86400)) return "--time needs seconds since midnight, from 0 to below 86400";
      options.time = time;
    } else if (arg == "--transcript") {
      options.transcript = true;
    } else if (arg == "--tones") {
      options.tones = true;
    } else if (arg == "--clears") {
      options.clears = true;
    } else if (exportOption != kExportOptions.end() && hasValue) {
      // Exports add up, so --wav a --wav b makes two files, whereas a second --keys or --png
      // replaces the first.
      options.exports.push_back({exportOption->kind, {arg, argv[++i]}});
    } else if (arg == "--png" && hasValue) {
      options.pngFolder = argv[++i];
    } else {
      return "unknown or incomplete argument " + gourd::inQuotes(arg);
    }
  }
  if (help) return std::nullopt;
  // Equal means both were given or neither was; exactly one source of input must remain, and
  // readInput relies on that.
  if (options.keysFile.has_value() == options.recordingFile.has_value())
    return "give one of --keys FILE and --recording FILE";
  if (options.time && options.recordingFile) return "--time goes with --keys: a recording has its own";
  std::vector<gourd::replay::NamedFile> outputs;
  for (const Export& e : options.exports) outputs.push_back(e.file);
  // The checks that look at the file system come last, once the arguments are known to fit
  // together.
  if (auto wrong = gourd::replay::wrongOutputs(outputs, options.input())) return wrong;
  if (options.pngFolder) return gourd::replay::wrongPictureFolder(*options.pngFolder);
  return std::nullopt;
}

// The key script's text, read up to kLargestKeyScript.
std::optional<std::string> readKeyScript(const std::string& file, std::string& text) {
  std::ifstream named;
  if (file != "-") {
    named.open(file, std::ios::binary);
    if (!named) return "cannot read " + gourd::inQuotes(file) + ": " + std::strerror(errno) + ".";
  }
  std::istream& in = file == "-" ? std::cin : named;
  char chunk[65536];
  // The last read usually comes up short and fails, yet its bytes count, hence the look at gcount.
  // A file of 70000 bytes gives 65536, then a failed read with 4464, then one with 0, which ends
  // the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Checked after every chunk, so endless standard input stops soon after the limit: the text
    // never grows past it by more than one chunk. Exactly 16 MiB is still accepted.
    if (text.size() > kLargestKeyScript)
      return gourd::inQuotes(file) + " is too large to be a key script (over " +
             std::to_string(kLargestKeyScript >> 20) + " MiB).";
  }
  return std::nullopt;
}

// The game's input from the file the options name; a message if it cannot be had.
std::optional<std::string> readInput(const Options& options, gourd::replay::ReplayInput& input) {
  if (options.recordingFile) {
    const std::string& file = *options.recordingFile;
    std::string sentence;
    if (file != "-") {
      input.recording = gourd::loadRecording(file, kVersion, sentence);
    } else {
      gourd::RecordingError error;
      // Standard input is read through its descriptor and reports a RecordingError, which is
      // turned into a sentence here; loadRecording fills in the sentence itself.
      input.recording = gourd::readRecording(STDIN_FILENO, kVersion, error);
      if (!input.recording) sentence = gourd::recordingErrorSentence(file, error);
    }
    if (!input.recording) return sentence;
    return std::nullopt;
  }
  std::string text;
  if (auto wrong = readKeyScript(*options.keysFile, text)) return wrong;
  gourd::KeyScriptError error;
  auto script = gourd::parseKeyScript(text, &error);
  if (!script) return "key script, byte " + std::to_string(error.offset) + ": " + error.message;
  input.keys = std::move(*script);
  // Set only for a key script; parseArguments has already refused --time with a recording.
  input.timeOfDay = options.time.value_or(gourd::headless::HeadlessPlatform::kNoon);
  return std::nullopt;
}

// Hands every frame to each of the exports that shows them.
class FrameFanOut : public gourd::FrameSink {
 public:
  // The sink is borrowed, not owned: it must outlive every later call of frame. Exports keeps its
  // writers in unique_ptr, so their addresses hold while the vectors grow.
  void add(gourd::FrameSink& sink) { sinks_.push_back(&sink); }
  void frame(const gourd::Frame& frame, double until) override {
    for (gourd::FrameSink* sink : sinks_) sink->frame(frame, until);
  }

 private:
  std::vector<gourd::FrameSink*> sinks_;
};

// The exports, each into its temporary file as the replay goes.
class Exports {
 public:
  // False, with one sentence in `error`, if a temporary file cannot be made.
  bool open(const std::vector<Export>& exports, std::string& error) {
    for (const Export& e : exports) {
      // A failure part way returns at once; the files already made are in files_, and their
      // destructors remove them.
      auto file = gourd::replay::OutputFile::open(e.file.path, error);
      if (!file) return false;
      // The stream lives inside the OutputFile on the heap, so this reference stays good when the
      // unique_ptr is moved into files_ below.
      std::ostream& out = file->stream();
      if (e.kind == Kind::cast) fanOut_.add(*casts_.emplace_back(std::make_unique<gourd::replay::CastWriter>(out)));
      if (e.kind == Kind::apng)
        fanOut_.add(*animations_.emplace_back(std::make_unique<gourd::replay::ApngWriter>(out, font())));
      // A sound export takes no frames: its stream is only remembered, and finish writes it from
      // the whole footage.
      if (e.kind == Kind::wav) sounds_.push_back(&out);
      files_.push_back(std::move(file));
    }
    return true;
  }
  gourd::FrameSink& frames() { return fanOut_; }

  // Ends every export and puts each in its place, only if all were written
  // whole; false, with one sentence in `error`, if one was not.
  bool finish(const gourd::Footage& footage, std::string& error) {
    // The writers' last bytes must be in their streams before the files are closed below.
    for (auto& cast : casts_) cast->finish(footage.length());
    for (auto& animation : animations_) animation->finish(footage.length());
    for (std::ostream* out : sounds_)
      if (!gourd::replay::writeWav(*out, footage)) {
        error = "the game is too long for a WAV file.";
        return false;
      }
    // All files are closed, and so flushed and checked, before the first is renamed. If the second
    // of two exports meets a full disk, the first is not put in its place either.
    for (auto& file : files_)
      if (!file->close(error)) return false;
    for (auto& file : files_)
      if (!file->keep(error)) return false;
    return true;
  }

 private:
  // Declared first and so destroyed last: the writers below hold references to these files'
  // streams.
  std::vector<std::unique_ptr<gourd::replay::OutputFile>> files_;
  std::vector<std::unique_ptr<gourd::replay::CastWriter>> casts_;
  std::vector<std::unique_ptr<gourd::replay::ApngWriter>> animations_;
  std::vector<std::ostream*> sounds_;
  FrameFanOut fanOut_;
};

bool wantsTranscript(const Options& options) {
  // With --wav alone, a transcript goes into a pipe or a file but not onto a terminal. With no
  // export and no --png it is written in either case, as there would be no other output.
  return options.transcript || (options.exports.empty() && !options.pngFolder) || isatty(STDOUT_FILENO) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool help = false;
  if (const auto wrong = parseArguments(argc, argv, options, help)) return usageError(*wrong);
  if (help) {
    // Flushed here so that a failed write shows in the stream's state while the status can still
    // tell of it.
    std::cout << kUsage << std::flush;
    return std::cout ? 0 : inputError("cannot write to standard output.");
  }
  gourd::replay::ReplayInput input;
  if (const auto wrong = readInput(options, input)) return inputError(*wrong);
  // Checked before any work: what is known of the game's length from its input.
  const bool exporting = !options.exports.empty();
  constexpr const char* kTooLong = "the game lasts over 12 hours, too long to export";
  // Refuses early what the input already shows to be too long, before a temporary file is made or
  // the game runs. The length really played is checked again after the run.
  if (exporting && gourd::replay::inputSeconds(input) > gourd::replay::kLongestExportSeconds)
    return inputError(kTooLong);
  if (options.pictures()) {
    std::string error;
    const auto loaded = gourd::picture::loadFont(gourd::picture::kFontFile, error);
    if (!loaded) return inputError(error);
    // Must come before exports.open and the making of pictures, which hand this font on;
    // ApngWriter keeps a reference to it.
    font() = *loaded;
  }
  // From here on, each early return destroys this object and with it the temporary files not yet
  // put in place.
  Exports exports;
  std::string error;
  if (!exports.open(options.exports, error)) return inputError(error);

  // Declared before the transcript writer that is given it, so that it is destroyed after that
  // writer.
  gourd::replay::DescriptorOutput standardOutput(STDOUT_FILENO);
  gourd::ConsoleObserver quiet;
  std::optional<gourd::TranscriptWriter> writer;
  if (wantsTranscript(options)) writer.emplace(standardOutput, options.tones, options.clears);
  // Without a transcript the plain observer stands in, so that the code below needs no null case.
  gourd::ConsoleObserver& transcript = writer ? static_cast<gourd::ConsoleObserver&>(*writer) : quiet;
  std::optional<gourd::PngScreens> pictures;
  if (options.pngFolder) pictures.emplace(transcript, font(), *options.pngFolder, options.clears);
  // The observers form a chain: the game is given the picture observer if there is one, and that
  // one was given the transcript observer when made.
  gourd::ConsoleObserver& observer = pictures ? static_cast<gourd::ConsoleObserver&>(*pictures) : transcript;
  gourd::Footage footage;
  // Footage is collected only for the exports; with --png alone the pointer is null and the
  // footage stays empty.
  const gourd::replay::ReplayOutcome outcome =
      gourd::replay::runReplay(input, observer, exporting ? &footage : nullptr, &exports.frames());
  // The status is the transcript's last entry, so it goes in before the flush that checks the
  // whole of it.
  if (writer) writer->exit(outcome.status);
  // The flush drains the buffer and also fails if an earlier write did; error() then still holds
  // the first cause. Returning here leaves no export in place.
  if (!standardOutput.flush())
    return inputError(std::string("cannot write the transcript to standard output: ") +
                      std::strerror(standardOutput.error()) + ".");
  // Trouble is reported but does not end the run: what was played is still exported, and the
  // game's status is returned. The recording's name is used unchecked, so trouble may be set only
  // for a run from a recording.
  if (outcome.trouble)
    std::cerr << "gourd-replay: "
              << gourd::recordingErrorSentence(*options.recordingFile,
                                               {outcome.trouble->line, outcome.trouble->message})
              << "\n";
  else if (!outcome.reason.empty())
    std::cerr << "gourd-replay: " << outcome.reason << "\n";

  // Only now is the real length known. It is checked before finish, so that no export of an
  // overlong game is put in place.
  if (exporting && footage.length() > gourd::replay::kLongestExportSeconds) return inputError(kTooLong);
  if (!exports.finish(footage, error)) return inputError(error);
  // Asked last, so a picture that could not be written turns the status into 2 but leaves the
  // finished exports where they are.
  if (pictures && !pictures->failed().empty()) return inputError(pictures->failed());
  return outcome.status;
}
