// The music-string language: parsing a string into notes with exact
// durations, against settings that persist from one string to the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gourd {

enum class Articulation { normal, staccato, legato };

struct MusicSettings {
  int octave = 4;
  int tempo = 120;
  int length = 4;
  Articulation articulation = Articulation::normal;
  bool foreground = true;
};

// One step of a tune: `hz` for `soundSeconds`, then silence for `restSeconds`.
// A pause has hz 0.
struct MusicNote {
  int hz = 0;
  double soundSeconds = 0;
  double restSeconds = 0;
};

struct ParsedMusic {
  std::vector<MusicNote> notes;
  MusicSettings settings;  // the settings after the string
};

struct MusicError {
  std::string what;
};

// Parses a whole string; on error nothing of it is to be played and the
// settings stay as they were.
std::optional<ParsedMusic> parseMusic(std::string_view text, const MusicSettings& start, MusicError* error = nullptr);

// Equal temperament, the A of octave 2 at 440 Hz, rounded to whole Hz.
// `semitone` is 0 for C up to 11 for B, and may step one beyond either end.
int notePitch(int octave, int semitone);

}  // namespace gourd
