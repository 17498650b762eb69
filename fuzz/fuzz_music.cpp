// Fuzzes the music-string parser and the console's playMusic with arbitrary
// strings. A string either parses into notes of finite, positive length and
// pitches inside the octaves, or reports an error; the console plays what
// parses, keeps its settings for the next string, and takes the fatal path
// ("Illegal function call", exit status 255) on exactly the strings that fail.
//
// Input: four bytes of start settings for the parser alone, then strings
// separated by newlines, played one after another on one console.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/console.h"
#include "core/music.h"
#include "core/program_end.h"
#include "frontends/headless/headless_platform.h"
#include "fuzz_check.h"

namespace {

using gourd::fuzz::require;

constexpr int kLowestOctave = 0;
constexpr int kHighestOctave = 6;
constexpr int kSlowestTempo = 32;
constexpr int kLongestLength = 1;
// A whole note at the slowest tempo, dotted without end, stays below twice its length.
constexpr double kLongestNoteSeconds = 2 * 240.0 / (kSlowestTempo * kLongestLength);
constexpr double kLowestTone = 37;
constexpr double kHighestTone = 32767;

gourd::MusicSettings settingsFrom(const std::uint8_t* bytes) {
  gourd::MusicSettings settings;
  settings.octave = bytes[0] % (kHighestOctave + 1);
  settings.tempo = kSlowestTempo + bytes[1] % (255 - kSlowestTempo + 1);
  settings.length = 1 + bytes[2] % 64;
  settings.articulation = static_cast<gourd::Articulation>(bytes[3] % 3);
  settings.foreground = bytes[3] & 4;
  return settings;
}

bool sameSettings(const gourd::MusicSettings& a, const gourd::MusicSettings& b) {
  return a.octave == b.octave && a.tempo == b.tempo && a.length == b.length && a.articulation == b.articulation &&
         a.foreground == b.foreground;
}

void checkSettings(const gourd::MusicSettings& s) {
  require(s.octave >= kLowestOctave && s.octave <= kHighestOctave, "octave 0 to 6");
  require(s.tempo >= kSlowestTempo && s.tempo <= 255, "tempo 32 to 255");
  require(s.length >= 1 && s.length <= 64, "length 1 to 64");
}

void checkNote(const gourd::MusicNote& note) {
  require(std::isfinite(note.soundSeconds) && std::isfinite(note.restSeconds), "durations are finite");
  require(note.soundSeconds >= 0 && note.restSeconds >= 0, "no negative duration");
  const double total = note.soundSeconds + note.restSeconds;
  require(total > 0 && total < kLongestNoteSeconds, "a note lasts a positive time no longer than a dotted whole note");
  if (note.hz == 0) {
    require(note.soundSeconds == 0, "a pause sounds nothing");
    return;
  }
  require(note.hz >= gourd::notePitch(kLowestOctave, 0) && note.hz <= gourd::notePitch(kHighestOctave, 11),
          "pitch between the lowest C and the highest B");
  require(note.hz >= kLowestTone && note.hz <= kHighestTone, "pitch inside the speaker's range");
}

// Parses from the given settings and checks what comes out.
std::optional<gourd::ParsedMusic> parseChecked(std::string_view text, const gourd::MusicSettings& start) {
  gourd::MusicError error;
  auto parsed = gourd::parseMusic(text, start, &error);
  if (!parsed) {
    require(!error.what.empty(), "a failed parse says why");
    return parsed;
  }
  checkSettings(parsed->settings);
  for (const gourd::MusicNote& note : parsed->notes) checkNote(note);
  return parsed;
}

std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    if (end == std::string_view::npos) return lines;
    at = end + 1;
  }
}

// One console plays the strings in turn, as the game would.
void playAll(const std::vector<std::string_view>& strings) {
  gourd::headless::HeadlessPlatform platform({gourd::ScriptItem::press(gourd::Key::character('x'))});
  gourd::Console console(platform);
  console.setScreenMode(9);
  for (const std::string_view text : strings) {
    const gourd::MusicSettings before = console.musicSettings();
    const auto parsed = parseChecked(text, before);
    try {
      console.playMusic(text);
    } catch (const gourd::ProgramEnd& end) {
      require(!parsed, "only a string that does not parse is fatal");
      require(end.status == gourd::kExitFatal, "a bad music string ends with status 255");
      return;
    }
    require(parsed.has_value(), "a string that does not parse is fatal");
    require(sameSettings(console.musicSettings(), parsed->settings), "the console keeps the settings of the string");
    require(!parsed->settings.foreground || platform.elapsed() >= console.soundEnd(),
            "in the foreground playMusic returns when the tune has ended");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);
  parseChecked(text, settingsFrom(data));
  playAll(splitLines(text));
  return 0;
}
