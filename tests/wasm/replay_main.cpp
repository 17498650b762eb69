// The replay tool's transcript, built to WebAssembly and run under node: the
// same game as the native tool from the same keys, so that a difference of
// the browser's compiler or library shows as a difference of transcripts.
//   node gourd-wasm-replay.js --keys FILE --time SECONDS --out FILE
//   node gourd-wasm-replay.js --recording FILE --out FILE
// Tones and clears are always written, as `gourd-replay --tones --clears`.
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>

#include "core/std_gaps.h"
#include "record/key_script.h"
#include "record/recording.h"
#include "record/transcript.h"
#include "tools/replay/replay_run.h"

namespace {

constexpr int kUsage = 2;

std::optional<std::string> readAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

int fail(const std::string& message) {
  std::cerr << "gourd-wasm-replay: " << message << "\n";
  return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
  std::string keys;
  std::string recording;
  std::string out;
  std::optional<double> time;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    if (arg == "--keys") {
      keys = argv[i + 1];
    } else if (arg == "--recording") {
      recording = argv[i + 1];
    } else if (arg == "--out") {
      out = argv[i + 1];
    } else if (arg == "--time") {
      time = gourd::parseDouble(argv[i + 1]);
    }
  }
  if (out.empty() || keys.empty() == recording.empty() || (!keys.empty() && !time))
    return fail("give --keys FILE --time SECONDS or --recording FILE, and --out FILE");
  const std::optional<std::string> text = readAll(keys.empty() ? recording : keys);
  if (!text) return fail("cannot read the input");
  gourd::replay::ReplayInput input;
  if (keys.empty()) {
    gourd::RecordingError error;
    input.recording = gourd::parseRecording(*text, GOURD_VERSION, &error);
    if (!input.recording) return fail(recording + ", line " + std::to_string(error.line) + ": " + error.message);
  } else {
    auto script = gourd::parseKeyScript(*text, nullptr);
    if (!script) return fail("not a key script");
    input.keys = std::move(*script);
    input.timeOfDay = *time;
  }
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  gourd::TranscriptWriter writer(file, true, true);
  const gourd::replay::ReplayOutcome outcome = gourd::replay::runReplay(input, writer, nullptr);
  writer.exit(outcome.status);
  file.close();
  if (!file) return fail("cannot write " + out);
  return outcome.status;
}
