// The page's speaker: the game's own square synthesiser built as a small
// WebAssembly module for the page's audio worklet, so that the browser
// plays the very samples the program and the exports make. Sample positions
// are the worklet's frames, passed as doubles (exact to 2^53) since a plain
// module's functions take no 64-bit integers from JavaScript.
#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "sound/bell.h"
#include "sound/sample_clock.h"
#include "sound/square_synth.h"

namespace {

// The worklet renders 128 frames at a time; more is never asked.
constexpr int kMostFrames = 1024;
constexpr float kFullScale = 32768.0F;

// The game's tones on one voice, the bell on its own, summed as the
// program's audio timeline sums them.
struct Speaker {
  gourd::SquareSynth game;
  gourd::SquareSynth bell;
  std::array<std::int16_t, kMostFrames> gameBlock{};
  std::array<std::int16_t, kMostFrames> bellBlock{};
  std::array<float, kMostFrames> out{};
};

Speaker* speaker = nullptr;

std::int64_t frame(double at) { return static_cast<std::int64_t>(at); }

}  // namespace

extern "C" {

// Makes the speaker (once); its first sample is frame 0.
__attribute__((export_name("gourd_speaker_start"))) void gourdSpeakerStart() {
  if (!speaker) speaker = new Speaker;
}

__attribute__((export_name("gourd_speaker_tone"))) void gourdSpeakerTone(double start, double end, double hz) {
  speaker->game.add(frame(start), frame(end), hz);
}

// All of the game's sound from frame `at` on stops.
__attribute__((export_name("gourd_speaker_stop"))) void gourdSpeakerStop(double at) { speaker->game.stopAt(frame(at)); }

// The bell from frame `at`, unless one still rings: one at a time.
__attribute__((export_name("gourd_speaker_bell"))) void gourdSpeakerBell(double at) {
  if (speaker->bell.queuedUntil() > frame(at)) return;
  const std::int64_t start = std::max(frame(at), speaker->bell.placeableFrom());
  speaker->bell.add(start, start + gourd::toSamples(gourd::kBellSeconds), gourd::kBellHz);
}

// Renders the next `count` frames (at most kMostFrames) and returns where
// they are, as floats at full scale 1.
__attribute__((export_name("gourd_speaker_render"))) const float* gourdSpeakerRender(int count) {
  const auto n = static_cast<std::size_t>(std::clamp(count, 0, kMostFrames));
  speaker->game.render(std::span(speaker->gameBlock.data(), n));
  speaker->bell.render(std::span(speaker->bellBlock.data(), n));
  // Each is at most a quarter of full scale: the sum fits.
  for (std::size_t i = 0; i < n; ++i)
    speaker->out[i] = static_cast<float>(speaker->gameBlock[i] + speaker->bellBlock[i]) / kFullScale;
  return speaker->out.data();
}

}  // extern "C"
