// gourd-sound-bench: figures of the sound and of pictures in step with it.
// Prints them; checks nothing.
//   - the noise floor of steady tones, band by band: their power between
//     the harmonics, relative to the square's own, against that of a square
//     rounded to 16 bits (about -89 dB);
//   - the synthesiser's CPU time per second of audio, for a few kinds of
//     sound;
//   - a whole superpower gallery (the key script tools/screenshots/
//     gallery.keys) played in real time on SDL's disk driver, through the
//     terminal on a pseudo-terminal: the lag from each animation step's
//     picture reaching the terminal to its tone reaching the output (mean,
//     max), the steps lasting a frame or more that were never shown, and
//     the dropouts (the sound running dry between two tones with nothing
//     but drawing between them).
// Usage: gourd-sound-bench [--no-gallery] [--keys FILE]. The gallery plays
// for about a minute.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/clock.h"
#include "core/console.h"
#include "core/console_observer.h"
#include "core/program_end.h"
#include "counting_terminal.h"
#include "frontends/live/audio_timeline.h"
#include "frontends/live/live_platform.h"
#include "frontends/terminal/terminal_backend.h"
#include "frontends/terminal/terminal_session.h"
#include "game/flow/game_flow.h"
#include "record/key_script.h"
#include "sound/sample_clock.h"
#include "sound/square_synth.h"
#include "support/wave.h"

namespace {

using gourd::kSampleRate;
using gourd::SquareSynth;

constexpr std::size_t kBlock = 512;

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

std::vector<std::int16_t> render(SquareSynth& synth, std::size_t samples) {
  std::vector<std::int16_t> out(samples);
  for (std::size_t at = 0; at < samples; at += kBlock)
    synth.render(std::span(out).subspan(at, std::min(kBlock, samples - at)));
  return out;
}

// ---- The noise floor.

struct Band {
  const char* name;
  std::vector<int> tones;
};

const std::vector<Band> kBands = {
    {"37-100 Hz", {37, 61, 97}},         {"100-400 Hz", {131, 262, 349}},       {"400-1600 Hz", {441, 880, 1318}},
    {"1.6-6.4 kHz", {2093, 4186, 6271}}, {"6.4-12.8 kHz", {7040, 9000, 11175}}, {"12.8-20 kHz", {13289, 16000, 19000}},
};

void printNoiseFloor() {
  const double rounding = 10.0 * std::log10(1.0 / 12.0 / (SquareSynth::kLevel * SquareSynth::kLevel));
  std::printf("noise floor of steady tones (power between the harmonics; a square rounded to 16 bits: %.1f dB):\n",
              rounding);
  for (const Band& band : kBands) {
    double worst = -1000;
    int worstHz = 0;
    for (const int hz : band.tones) {
      SquareSynth synth;
      synth.add(0, 3 * kSampleRate / 2, hz);
      const std::vector<std::int16_t> wave = render(synth, 3 * kSampleRate / 2);
      const double db =
          gourd::testkit::nonHarmonicDecibels(wave, kSampleRate / 2, hz, kSampleRate, SquareSynth::kLevel);
      if (db > worst) {
        worst = db;
        worstHz = hz;
      }
    }
    std::printf("  %-13s worst %6.1f dB (at %d Hz)\n", band.name, worst, worstHz);
  }
}

// ---- The synthesiser's CPU time.

struct Piece {
  double hz;
  std::int64_t samples;
};

struct Load {
  const char* name;
  std::vector<Piece> cycle;  // played over and over
};

std::vector<Piece> chain(int firstHz, int lastHz, int stepHz, std::int64_t samples) {
  std::vector<Piece> pieces;
  for (int hz = firstHz; hz <= lastHz; hz += stepHz) pieces.push_back({static_cast<double>(hz), samples});
  return pieces;
}

const std::vector<Load> kLoads = {
    {"a steady 9 kHz tone", {{9000, kSampleRate}}},
    {"5 ms tones of 37-80 Hz", chain(37, 80, 1, 240)},
    {"5 ms tones of 37-2937 Hz", chain(37, 2937, 100, 240)},
    {"notes of 65 ms with rests", {{262, 3120}, {0, 480}, {330, 3120}, {0, 480}, {392, 3120}, {0, 480}}},
    {"silence", {{0, kSampleRate}}},
};

constexpr int kLoadSeconds = 60;

void printSynthCpu() {
  std::printf("synthesiser's CPU time per second of audio (%d s of each, in %zu-sample blocks):\n", kLoadSeconds,
              kBlock);
  for (const Load& load : kLoads) {
    SquareSynth synth;
    std::vector<std::int16_t> block(kBlock);
    const std::int64_t total = static_cast<std::int64_t>(kLoadSeconds) * kSampleRate;
    std::int64_t queued = 0;
    std::size_t next = 0;
    const double start = threadCpuSeconds();
    while (synth.rendered() < total) {
      // Tones are handed over a little ahead, as the device's timeline does.
      while (queued < synth.rendered() + 4 * static_cast<std::int64_t>(kBlock)) {
        const Piece& p = load.cycle[next++ % load.cycle.size()];
        synth.add(queued, queued + p.samples, p.hz);
        queued += p.samples;
      }
      synth.render(block);
    }
    const double perSecond = (threadCpuSeconds() - start) / kLoadSeconds;
    std::printf("  %-27s %7.1f us (%.3f %% of a core)\n", load.name, perSecond * 1e6, perSecond * 100);
  }
}

// ---- The gallery.

std::uint64_t hashOf(const gourd::Screen& screen) {
  std::uint64_t h = 1469598103934665603u;
  const auto mix = [&](std::uint8_t byte) { h = (h ^ byte) * 1099511628211u; };
  for (int row = 1; row <= gourd::Screen::kRows; ++row)
    for (int column = 1; column <= gourd::Screen::kColumns; ++column) {
      mix(screen.at(row, column).code);
      mix(screen.at(row, column).colour);
    }
  mix(static_cast<std::uint8_t>(screen.background()));
  return h;
}

// Every screen that reaches the terminal, with the output's sample then;
// the script's keys are typed ahead at the start.
class NotingBackend : public gourd::live::Backend {
 public:
  struct Shown {
    double sample;
    std::uint64_t hash;
  };

  NotingBackend(gourd::live::Backend& terminal, gourd::live::AudioTimeline& audio, std::vector<gourd::Key> keys)
      : terminal_(terminal), audio_(audio), keys_(std::move(keys)) {}

  bool present(const gourd::Screen& screen, bool blinkShown, bool cursorShown) override {
    shows.push_back({audio_.elapsed() * kSampleRate, hashOf(screen)});
    return terminal_.present(screen, blinkShown, cursorShown);
  }
  void service(double seconds, gourd::live::KeyQueue& keys) override {
    for (const gourd::Key& key : keys_) keys.offer(key);
    keys_.clear();
    terminal_.service(seconds, keys);
  }
  bool stale() const override { return terminal_.stale(); }
  void beep() override { terminal_.beep(); }

  std::vector<Shown> shows;

 private:
  gourd::live::Backend& terminal_;
  gourd::live::AudioTimeline& audio_;
  std::vector<gourd::Key> keys_;
};

// The live platform, ending the program when the game waits for a key the
// script does not have.
class ScriptedPlatform : public gourd::live::LivePlatform {
 public:
  ScriptedPlatform(gourd::live::Backend& backend, gourd::live::AudioTimeline& audio, std::size_t keys)
      : LivePlatform(backend, audio), keysLeft_(keys) {}

  gourd::Key nextKey(const gourd::Screen& screen, gourd::WaitKind kind) override {
    if (keysLeft_ == 0) throw gourd::ProgramEnd{gourd::kExitQuit, {}};
    --keysLeft_;
    return LivePlatform::nextKey(screen, kind);
  }

 private:
  std::size_t keysLeft_;
};

// The console's tones: where each animation step's picture and its tone
// begin, and where the sound ran dry between two tones with nothing but
// drawing between them.
class ToneWatch : public gourd::ConsoleObserver {
 public:
  struct Step {
    double start;  // of its tone, on the console's clock
    double lasts;  // until the next step's tone, or the end of the tones
    std::uint64_t hash;
  };

  explicit ToneWatch(gourd::Console& con) : con_(con) {}

  void screen(std::string_view, double, const gourd::Screen&) override { endChain(); }
  void music(double t, std::string_view) override {
    if (firstSound < 0) firstSound = std::max(t, con_.soundEnd());
    endChain();
  }
  void tone(double t, double, double ticks) override {
    const double seconds = gourd::toneSeconds(ticks);
    if (ticks == 0 || seconds == 0) {
      endChain();
      return;
    }
    const double start = std::max(t, con_.soundEnd());
    if (firstSound < 0) firstSound = start;
    if (chained_ && t > con_.soundEnd()) {
      ++dropouts;
      droppedSeconds += t - con_.soundEnd();
    }
    chained_ = true;
    ++tones;
    const std::uint64_t hash = hashOf(con_.screen());
    if (hash != lastHash_) {
      closeStep(start);
      steps.push_back({start, -1, hash});
    }
    lastHash_ = hash;
    chainEnd_ = start + seconds;
  }
  void finish() { endChain(); }

  double firstSound = -1;
  int tones = 0;
  int dropouts = 0;
  double droppedSeconds = 0;
  std::vector<Step> steps;

 private:
  void closeStep(double at) {
    if (!steps.empty() && steps.back().lasts < 0) steps.back().lasts = at - steps.back().start;
  }
  void endChain() {
    closeStep(chainEnd_);
    chained_ = false;
  }

  gourd::Console& con_;
  bool chained_ = false;
  std::uint64_t lastHash_ = 0;
  double chainEnd_ = 0;
};

bool readKeys(const std::string& file, std::vector<gourd::Key>& keys) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const auto script = gourd::parseKeyScript(text);
  if (!script) return false;
  for (const gourd::ScriptItem& item : *script)
    if (item.type == gourd::ScriptItem::Type::key) keys.push_back(item.key);
  return true;
}

void printGallery(const std::string& keysFile) {
  std::vector<gourd::Key> keys;
  if (!readKeys(keysFile, keys)) {
    std::printf("gallery: cannot read the key script %s\n", keysFile.c_str());
    return;
  }
  const std::string file = "/tmp/gourd-sound-bench-" + std::to_string(getpid()) + ".raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  std::vector<NotingBackend::Shown> shows;
  std::int64_t taken = 0;
  bool silent = true;
  double seconds = 0;
  std::vector<ToneWatch::Step> steps;
  int tones = 0;
  int dropouts = 0;
  double dropped = 0;
  double firstSound = -1;
  {
    gourd::bench::CountingTerminal terminal;
    gourd::terminal::TerminalSession session(terminal.in(), terminal.out());
    gourd::live::AudioTimeline audio;
    silent = audio.silent();
    gourd::terminal::TerminalBackend terminalBackend(session, audio);
    NotingBackend backend(terminalBackend, audio, keys);
    ScriptedPlatform platform(backend, audio, keys.size());
    gourd::Console con(platform);
    ToneWatch watch(con);
    con.setObserver(&watch);
    gourd::Game game{con, {}};
    gourd::runProgram([&] { gourd::runGame(game); });
    watch.finish();
    seconds = platform.elapsed();
    audio.close();
    taken = audio.samplesTaken();
    shows = backend.shows;
    steps = watch.steps;
    tones = watch.tones;
    dropouts = watch.dropouts;
    dropped = watch.droppedSeconds;
    firstSound = watch.firstSound;
  }
  std::vector<std::int16_t> wave = gourd::testkit::readSamples(file);
  std::remove(file.c_str());
  if (silent || wave.size() < static_cast<std::size_t>(taken) || firstSound < 0) {
    std::printf("gallery: the disk driver did not open or wrote nothing\n");
    return;
  }
  // The file may begin with silence the driver played before the device
  // took its first sample; the clock counts from that one.
  wave.erase(wave.begin(), wave.end() - taken);
  const double on = gourd::testkit::firstLoud(wave, SquareSynth::kLevel / 2, 0, wave.size());
  const double offset = on - static_cast<double>(gourd::toSamples(firstSound));

  // A step's picture is its first showing from a while before its tone to
  // a while after the step's end. Where the same picture comes back within
  // that while (a flicker of random colours), which showing is whose cannot
  // be told: such steps are left out.
  constexpr double kBefore = 0.2 * kSampleRate;
  constexpr double kAfter = 0.06 * kSampleRate;
  std::unordered_map<std::uint64_t, std::vector<std::size_t>> stepsByPicture;
  std::vector<double> outputs;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    stepsByPicture[steps[i].hash].push_back(i);
    outputs.push_back(static_cast<double>(gourd::toSamples(steps[i].start)) + offset);
  }
  const auto ambiguous = [&](std::size_t i) {
    for (const std::size_t j : stepsByPicture[steps[i].hash])
      if (j != i &&
          std::abs(outputs[j] - outputs[i]) < kBefore + kAfter + (steps[i].lasts + steps[j].lasts) * kSampleRate)
        return true;
    return false;
  };
  std::vector<double> lags(steps.size(), std::nan(""));
  std::vector<bool> measured(steps.size(), false);
  int leftOut = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (ambiguous(i)) {
      ++leftOut;
      continue;
    }
    measured[i] = true;
    const auto first = std::find_if(shows.begin(), shows.end(), [&](const NotingBackend::Shown& s) {
      return s.hash == steps[i].hash && s.sample >= outputs[i] - kBefore;
    });
    if (first != shows.end() && first->sample <= outputs[i] + steps[i].lasts * kSampleRate + kAfter)
      lags[i] = (first->sample - outputs[i]) / kSampleRate * 1000;
  }
  double lagSum = 0;
  double lagMax = -1e9;
  double lagMin = 1e9;
  int shown = 0;
  int within = 0;
  int lostFrameSteps = 0;
  int frameSteps = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!measured[i]) continue;
    const bool lastsAFrame = steps[i].lasts >= gourd::live::LivePlatform::kFrameSeconds;
    frameSteps += lastsAFrame ? 1 : 0;
    if (std::isnan(lags[i])) {
      lostFrameSteps += lastsAFrame ? 1 : 0;
      continue;
    }
    lagSum += lags[i];
    lagMax = std::max(lagMax, lags[i]);
    lagMin = std::min(lagMin, lags[i]);
    within += std::abs(lags[i]) <= 5 ? 1 : 0;
    ++shown;
  }
  std::printf("gallery (%s, %.1f s of game, %d tones, through the terminal on SDL's disk driver):\n", keysFile.c_str(),
              seconds, tones);
  std::printf("  sound reaches the output %.0f samples after its moment on the console's clock\n", offset);
  std::printf(
      "  animation steps: %zu (%d left out, their picture coming back at once); of the others %d shown,\n"
      "  and %d of the %d lasting a frame or more never shown\n",
      steps.size(), leftOut, shown, lostFrameSteps, frameSteps);
  if (shown > 0)
    std::printf(
        "  lag from a step's picture to its tone: mean %+.2f ms, from %+.2f to %+.2f ms; %d of %d within 5 ms\n",
        lagSum / shown, lagMin, lagMax, within, shown);
  std::printf("  dropouts: %d (%.0f samples of silence in all)\n", dropouts, dropped * kSampleRate);
}

}  // namespace

int main(int argc, char** argv) {
  bool gallery = true;
  std::string keys = std::string(GOURD_SOURCE_DIR) + "/tools/screenshots/gallery.keys";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--no-gallery") {
      gallery = false;
    } else if (arg == "--keys" && i + 1 < argc) {
      keys = argv[++i];
    } else {
      std::fprintf(stderr, "usage: gourd-sound-bench [--no-gallery] [--keys FILE]\n");
      return 2;
    }
  }
  printNoiseFloor();
  printSynthCpu();
  if (!gallery) return 0;
  setenv("TERM", "xterm-256color", 1);
  std::setlocale(LC_ALL, "C.UTF-8");
  printGallery(keys);
}
