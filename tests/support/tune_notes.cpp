// Tunes checked by the notes they sound.
#include "support/tune_notes.h"

#include <gtest/gtest.h>

#include <string>

namespace gourd::testkit {

// Builds lists of notes by hand, expands them into the queue entries they should give, and
// compares these with the entries that were queued.
std::vector<Note> notesOf(std::initializer_list<int> hz, double seconds) {
  std::vector<Note> notes;
  for (const int h : hz) notes.push_back({h, seconds});
  return notes;
}

std::vector<Note> joined(std::initializer_list<std::vector<Note>> runs) {
  std::vector<Note> notes;
  for (const std::vector<Note>& run : runs) notes.insert(notes.end(), run.begin(), run.end());
  return notes;
}

void expectSounded(const std::vector<headless::QueuedTone>& sound, const std::vector<Note>& notes) {
  std::vector<headless::QueuedTone> expected;
  std::vector<std::size_t> noteOf;  // of each entry, counting from 1
  for (std::size_t n = 0; n < notes.size(); ++n) {
    const Note& note = notes[n];
    if (note.hz == 0) {
      expected.push_back({0, note.seconds, 0});
    } else {
      // A note of 0.8 s becomes 0.7 s of tone and 0.1 s of silence; a pause of 0.8 s stays one
      // entry.
      expected.push_back({0, note.seconds * 7 / 8, static_cast<double>(note.hz)});
      expected.push_back({0, note.seconds / 8, 0});
    }
    // Only the entries just added get this number, so a note's tone and silence share it: a note
    // and then a pause give 1, 1, 2.
    noteOf.resize(expected.size(), n + 1);
  }
  // The loop indexes `expected` and `noteOf` by the size of `sound`, so a different count must
  // stop here.
  ASSERT_EQ(sound.size(), expected.size()) << "notes and rests";
  for (std::size_t i = 0; i < sound.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(noteOf[i]) + (expected[i].hz == 0 ? ", its silence" : ""));
    EXPECT_EQ(sound[i].hz, expected[i].hz);
    EXPECT_NEAR(sound[i].seconds, expected[i].seconds, 1e-9);
    if (i > 0) {
      EXPECT_NEAR(sound[i].start, sound[i - 1].start + sound[i - 1].seconds, 1e-9) << "a gap or an overlap";
    }
  }
}

void expectNormalMusicLeft(const MusicSettings& settings) {
  EXPECT_EQ(settings.articulation, Articulation::normal) << "the next tune's articulation";
  EXPECT_TRUE(settings.foreground) << "the next tune in the background";
}

}  // namespace gourd::testkit
