// Tunes as the speaker must sound them, worked out by hand from the music
// rules, and the check of what a tune put on the speaker's timeline.
#pragma once

#include <initializer_list>
#include <vector>

#include "core/music.h"
#include "frontends/headless/headless_platform.h"

namespace gourd::testkit {

// A note's frequency (0 for a pause) and its whole length in seconds.
struct Note {
  int hz = 0;
  double seconds = 0;
};

// Notes of one length, one for each frequency, in turn.
std::vector<Note> notesOf(std::initializer_list<int> hz, double seconds);
// Runs of notes, one after another.
std::vector<Note> joined(std::initializer_list<std::vector<Note>> runs);

// Expects `sound` to be `notes` played in turn without a gap: each note
// sounding for 7/8 of its length and silent for the rest (the normal
// articulation), a pause silent throughout.
void expectSounded(const std::vector<headless::QueuedTone>& sound, const std::vector<Note>& notes);
// Expects the settings a tune leaves to the next to be the normal
// articulation in the foreground, which the game's tunes rely on.
void expectNormalMusicLeft(const MusicSettings& settings);

}  // namespace gourd::testkit
