// gourd-terminal-bench: figures of the terminal platform and the sound
// timeline, on a pseudo-terminal of its own. Prints them; checks nothing.
//   - a full battle-screen redraw and the thousand-fold name spam, as long
//     as each takes to reach the screen (the display's pace included);
//   - bytes written to the terminal for an unchanged screen shown again, and
//     for the battle screen drawn again over itself;
//   - the CPU share while the game waits for a key;
//   - the sound timeline's drift over a long run of tones.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>
#include <vector>

#include "counting_terminal.h"
#include "frontends/live/audio_timeline.h"
#include "sound/sample_clock.h"
#include "core/clock.h"
#include "core/console.h"
#include "frontends/live/live_platform.h"
#include "frontends/terminal/terminal_backend.h"
#include "frontends/terminal/terminal_session.h"
#include "game/flow/game_flow.h"
#include "game/powers/powers.h"

namespace {

using Clock = std::chrono::steady_clock;
using gourd::bench::CountingTerminal;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct ScreenFigures {
  double battleSeconds = 0;
  long battleBytes = 0;
  double spamSeconds = 0;
  double unchangedBytes = 0;
  long battleAgainBytes = 0;
  double waitCpuShare = 0;
};

constexpr int kUnchangedShows = 100;
constexpr double kKeyWaitSeconds = 3;

ScreenFigures measureScreen() {
  ScreenFigures f;
  CountingTerminal terminal;
  gourd::terminal::TerminalSession session(terminal.in(), terminal.out());
  gourd::live::AudioTimeline audio;
  gourd::terminal::TerminalBackend backend(session, audio);
  gourd::live::LivePlatform platform(backend, audio);
  gourd::Console con(platform);
  gourd::Game game{con, {}};
  game.state.beanName = "Bob";
  game.state.beanHitPoints = 13;
  game.state.harryHitPoints = 14;
  con.setScreenMode(9);
  platform.beginWait(con.screen(), gourd::WaitKind::key);

  long bytes = terminal.settledBytes();
  Clock::time_point start = Clock::now();
  gourd::drawBattleScreen(game);
  platform.beginWait(con.screen(), gourd::WaitKind::key);
  f.battleSeconds = since(start);
  f.battleBytes = terminal.settledBytes() - bytes;

  bytes = terminal.settledBytes();
  for (int i = 0; i < kUnchangedShows; ++i) platform.beginWait(con.screen(), gourd::WaitKind::key);
  f.unchangedBytes = static_cast<double>(terminal.settledBytes() - bytes) / kUnchangedShows;

  bytes = terminal.settledBytes();
  gourd::drawBattleScreen(game);
  platform.beginWait(con.screen(), gourd::WaitKind::key);
  f.battleAgainBytes = terminal.settledBytes() - bytes;

  con.clearScreen();
  start = Clock::now();
  gourd::spamName(game, gourd::kSuperpowers[0].spamText);
  platform.beginWait(con.screen(), gourd::WaitKind::key);
  f.spamSeconds = since(start);

  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(kKeyWaitSeconds));
    terminal.type('x');
  });
  const double cpu = cpuSeconds();
  start = Clock::now();
  platform.nextKey(con.screen(), gourd::WaitKind::key);
  f.waitCpuShare = (cpuSeconds() - cpu) / since(start);
  typist.join();
  return f;
}

struct DriftFigures {
  bool silent = true;
  int tones = 0;
  double askedSeconds = 0;
  double consoleSeconds = 0;
  double clockSeconds = 0;
  double wallSeconds = 0;
  long writtenSamples = -1;
  long expectedSamples = 0;
};

// The console's platform with sound alone.
class SoundOnly : public gourd::Platform {
 public:
  explicit SoundOnly(gourd::live::AudioTimeline& audio) : audio_(audio) {}
  double startTimeOfDay() override { return 0; }
  double elapsed() override { return audio_.elapsed(); }
  double toneLead() override { return audio_.toneLead(); }
  void waitUntil(double seconds, const gourd::Screen&) override {
    while (audio_.elapsed() < seconds) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void queueTone(double start, double seconds, double hz) override { audio_.queueTone(start, seconds, hz); }
  void stopSound() override { audio_.stopSound(); }
  void beginWait(const gourd::Screen&, gourd::WaitKind) override {}
  gourd::Key nextKey(const gourd::Screen&, gourd::WaitKind) override { return {}; }
  void drew(const gourd::Screen&, int) override {}
  void beep() override {}

 private:
  gourd::live::AudioTimeline& audio_;
};

constexpr std::array<double, 5> kDriftTicks = {0.1, 0.3, 1, 2, 0.7};
constexpr int kDriftTones = 600;
constexpr double kLetOut = 0.1;

// The length of the written sound, from the first to the last sample at
// half the tones' level or more (a band-limited edge is half done at its
// time).
long soundSpan(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  long first = -1;
  long last = -1;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto sample = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[i]) |
                                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (std::abs(sample) < gourd::SquareSynth::kLevel / 2) continue;
    if (first < 0) first = static_cast<long>(i / 2);
    last = static_cast<long>(i / 2);
  }
  return first < 0 ? -1 : last - first + 1;
}

DriftFigures measureDrift() {
  DriftFigures f;
  const std::string file = "/tmp/gourd-bench-" + std::to_string(getpid()) + ".raw";
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  const Clock::time_point start = Clock::now();
  {
    gourd::live::AudioTimeline audio;
    f.silent = audio.silent();
    SoundOnly platform(audio);
    gourd::Console con(platform);
    double first = -1;
    for (int i = 0; i < kDriftTones; ++i) {
      const double ticks = kDriftTicks[static_cast<std::size_t>(i) % kDriftTicks.size()];
      con.playTone(400 + 37 * (i % 20), ticks);
      if (first < 0) first = con.soundEnd() - gourd::toneSeconds(ticks);
      f.askedSeconds += gourd::toneSeconds(ticks);
    }
    f.tones = kDriftTones;
    platform.waitUntil(con.soundEnd(), con.screen());
    f.consoleSeconds = con.soundEnd() - first;
    f.clockSeconds = platform.elapsed() - first;
    // The device renders a block ahead of the clock: let the last one out.
    platform.waitUntil(con.soundEnd() + kLetOut, con.screen());
    f.wallSeconds = since(start);
    f.expectedSamples = gourd::toSamples(con.soundEnd()) - gourd::toSamples(first);
  }
  f.writtenSamples = soundSpan(file);
  std::remove(file.c_str());
  return f;
}

}  // namespace

int main() {
  setenv("TERM", "xterm-256color", 1);
  std::setlocale(LC_ALL, "C.UTF-8");
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const ScreenFigures s = measureScreen();
  unsetenv("SDL_AUDIODRIVER");
  const DriftFigures d = measureDrift();
  std::printf("battle-screen redraw on screen:        %.3f s (%ld bytes to the terminal)\n", s.battleSeconds,
              s.battleBytes);
  std::printf("name spam on screen:                   %.3f s\n", s.spamSeconds);
  std::printf("bytes per show of an unchanged screen: %.1f\n", s.unchangedBytes);
  std::printf("bytes for the battle screen redrawn over itself: %ld\n", s.battleAgainBytes);
  std::printf("CPU share while waiting for a key:     %.2f %%\n", 100 * s.waitCpuShare);
  std::printf("sound timeline (%s), %d tones asked for %.4f s:\n", d.silent ? "silent, system clock" : "SDL disk driver",
              d.tones, d.askedSeconds);
  std::printf("  console's sound end after the first tone: %.6f s (drift %+.6f s)\n", d.consoleSeconds,
              d.consoleSeconds - d.askedSeconds);
  std::printf("  audio clock at the end:                   %.6f s (drift %+.6f s)\n", d.clockSeconds,
              d.clockSeconds - d.askedSeconds);
  if (d.writtenSamples >= 0)
    std::printf("  samples of sound written: %ld, asked for %ld (drift %+ld samples)\n", d.writtenSamples,
                d.expectedSamples, d.writtenSamples - d.expectedSamples);
  std::printf("  wall time of the run: %.3f s (the audio clock's pace is the device's)\n", d.wallSeconds);
}
