// gourd-terminal-bench: figures of the terminal platform and the sound
// timeline, on a pseudo-terminal of its own (xterm-256color, 100 x 30).
// Prints them; checks nothing.
//   - bytes written to the terminal for the opening (from the start to the
//     title's caption), the battle screen drawn over it and one name spam,
//     each against a lower bound worked out from the frames the display
//     showed (see `lowerBound`), and as long as each takes to reach the
//     screen (the display's pace included);
//   - the time from a 255-character paste at the name prompt until the
//     terminal has been sent all of it;
//   - bytes written for an unchanged screen shown again, and for the battle
//     screen drawn again over itself;
//   - the CPU share while the game waits for a key;
//   - the sound timeline's drift over a long run of tones.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/clock.h"
#include "core/console.h"
#include "core/cp437.h"
#include "core/palette.h"
#include "counting_terminal.h"
#include "frontends/live/audio_timeline.h"
#include "frontends/live/live_platform.h"
#include "frontends/terminal/colour_match.h"
#include "frontends/terminal/terminal_backend.h"
#include "frontends/terminal/terminal_session.h"
#include "game/flow/game_flow.h"
#include "game/powers/powers.h"
#include "sound/sample_clock.h"

namespace {

using Clock = std::chrono::steady_clock;
using gourd::Screen;
using gourd::bench::CountingTerminal;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The counting terminal's size.
constexpr int kTerminalRows = 30;
constexpr int kTerminalColumns = 100;
constexpr int kTop = (kTerminalRows - Screen::kRows) / 2;
constexpr int kLeft = (kTerminalColumns - Screen::kColumns) / 2;

// A screen as the display showed it.
struct Frame {
  Screen screen;
  bool blinkShown = true;
};

// The terminal's backend, keeping every screen it showed and telling a
// watcher of each.
class RecordingBackend : public gourd::live::Backend {
 public:
  explicit RecordingBackend(gourd::live::Backend& inner) : inner_(inner) {}
  bool present(const Screen& screen, bool blinkShown, bool cursorShown) override {
    if (!inner_.present(screen, blinkShown, cursorShown)) return false;
    frames_.push_back({screen, blinkShown});
    if (watch_) watch_(screen);
    return true;
  }
  void service(double seconds, gourd::live::KeyQueue& keys) override { inner_.service(seconds, keys); }
  bool stale() const override { return inner_.stale(); }
  void beep() override { inner_.beep(); }

  // The frames shown since the last call.
  std::vector<Frame> takeFrames() { return std::exchange(frames_, {}); }
  void watch(std::function<void(const Screen&)> watcher) { watch_ = std::move(watcher); }

 private:
  gourd::live::Backend& inner_;
  std::vector<Frame> frames_;
  std::function<void(const Screen&)> watch_;
};

// The lower bound: what an ideal writer would send for the same frames on
// xterm-256color, in the terminal's shortest standard sequences. Per frame,
// the cheaper of painting over what was shown and of clearing first; over
// the rows that scroll, the cheapest shift (set the scroll region, go to
// its bottom, index, set the region back) before painting. Painting writes
// each changed cell's UTF-8 bytes, the colour code only where a visible
// glyph needs another foreground than the last (a blank shows only the
// background), and between runs the shortest of a cursor move or the
// unchanged cells again; a row that ends blank may be erased to its end.
// The background never changes in these scenes and is not counted.
namespace bound {

struct Look {
  std::uint8_t code = ' ';
  int text = -1;  // the foreground, -1 for a blank
  friend bool operator==(const Look&, const Look&) = default;
};

using Picture = std::array<std::array<Look, Screen::kColumns>, Screen::kRows>;

constexpr int kInfinite = std::numeric_limits<int>::max() / 4;

Look lookOf(const gourd::Cell& cell, bool blinkShown) {
  const int text = cell.colour % 16;
  const bool hidden = text == 0 || (cell.colour >= 16 && !blinkShown);
  if (hidden || cell.code == 0 || cell.code == ' ' || cell.code == 0xFF) return {};
  return {cell.code, text};
}

Picture pictureOf(const Frame& frame) {
  Picture p;
  for (int r = 0; r < Screen::kRows; ++r)
    for (int c = 0; c < Screen::kColumns; ++c) p[r][c] = lookOf(frame.screen.at(r + 1, c + 1), frame.blinkShown);
  return p;
}

int digits(int n) { return static_cast<int>(std::to_string(n).size()); }
// ESC [ r ; c H, in the terminal's own rows and columns from 1.
int cupAtBytes(int terminalRow, int terminalColumn) { return 4 + digits(terminalRow) + digits(terminalColumn); }
int cupBytes(int row, int column) { return cupAtBytes(kTop + row + 1, kLeft + column + 1); }
int hpaBytes(int column) { return 3 + digits(kLeft + column + 1); }
int cufBytes(int n) { return n == 1 ? 3 : 3 + digits(n); }
int glyphBytes(std::uint8_t code) {
  std::string s;
  gourd::appendUtf8(s, code);
  return static_cast<int>(s.size());
}
// ESC [ 38 ; 5 ; n m
int foregroundBytes(int text) {
  return 7 + digits(gourd::terminal::nearestXterm256(gourd::kTextColours[static_cast<std::size_t>(text)]));
}
constexpr int kEraseLineBytes = 3;                        // ESC [ K
constexpr int kClearBytes = 7;                            // ESC [ H ESC [ 2 J
constexpr int kScrollBottom = Screen::kScrollBottom - 1;  // zero-based

struct Pen {
  int row = -1;  // the cursor, -1 when unknown
  int column = 0;
  int text = -1;  // the foreground, -1 when unknown
};

int moveBytes(const Pen& pen, const Picture& to, int row, int column) {
  if (pen.row == row && pen.column == column) return 0;
  int best = cupBytes(row, column);
  if (pen.row == row) {
    best = std::min(best, hpaBytes(column));
    if (column > pen.column) {
      best = std::min(best, cufBytes(column - pen.column));
      int again = 0;
      for (int c = pen.column; c < column && again < best; ++c) {
        const Look& l = to[row][c];
        again += l.text < 0 || l.text == pen.text ? glyphBytes(l.code) : kInfinite;
      }
      best = std::min(best, again);
    }
  } else if (pen.row >= 0 && row == pen.row + 1 && column == 0) {
    best = std::min(best, 2);  // CR LF
  }
  return best;
}

bool blankFrom(const Picture& p, int row, int column) {
  for (int c = column; c < Screen::kColumns; ++c)
    if (p[row][c].text >= 0) return false;
  return true;
}

long paint(const Picture& from, const Picture& to, Pen& pen) {
  long bytes = 0;
  for (int r = 0; r < Screen::kRows; ++r) {
    for (int c = 0; c < Screen::kColumns; ++c) {
      if (from[r][c] == to[r][c]) continue;
      const int move = moveBytes(pen, to, r, c);
      if (blankFrom(to, r, c)) {
        int changed = 0;
        for (int k = c; k < Screen::kColumns; ++k) changed += from[r][k] == to[r][k] ? 0 : 1;
        if (kEraseLineBytes < changed) {
          bytes += move + kEraseLineBytes;
          pen.row = r;
          pen.column = c;
          break;
        }
      }
      const Look& look = to[r][c];
      bytes += move;
      if (look.text >= 0 && look.text != pen.text) {
        bytes += foregroundBytes(look.text);
        pen.text = look.text;
      }
      bytes += glyphBytes(look.code);
      pen.row = r;
      pen.column = c + 1;
    }
  }
  return bytes;
}

Picture scrolled(const Picture& p, int by) {
  Picture out = p;
  for (int r = 0; r <= kScrollBottom; ++r) out[r] = r + by <= kScrollBottom ? p[r + by] : Picture::value_type{};
  return out;
}

// ESC [ t ; b r, ESC [ b ; 1 H, LF by times (or ESC [ n S), ESC [ 1 ; rows r.
int scrollBytes(int by) {
  return 4 + digits(kTop + 1) + digits(kTop + kScrollBottom + 1) + cupAtBytes(kTop + kScrollBottom + 1, 1) +
         std::min(by, 3 + digits(by)) + 5 + digits(kTerminalRows);
}

long lowerBound(const std::vector<Frame>& frames, const Picture& start) {
  long total = 0;
  Picture shown = start;
  Pen pen;
  for (const Frame& frame : frames) {
    const Picture next = pictureOf(frame);
    Pen bestPen = pen;
    long best = paint(shown, next, bestPen);
    Pen cleared{-1, 0, pen.text};
    const long afterClear = kClearBytes + paint(Picture{}, next, cleared);
    if (afterClear < best) {
      best = afterClear;
      bestPen = cleared;
    }
    for (int by = 1; by <= kScrollBottom; ++by) {
      Pen moved{-1, 0, pen.text};
      const long cost = scrollBytes(by) + paint(scrolled(shown, by), next, moved);
      if (cost < best) {
        best = cost;
        bestPen = moved;
      }
    }
    total += best;
    pen = bestPen;
    shown = next;
  }
  return total;
}

}  // namespace bound

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

struct Written {
  long bytes = 0;
  long bound = 0;
  double seconds = 0;
};

struct ScreenFigures {
  Written opening;
  Written battle;
  Written spam;
  double pasteSeconds = -1;
  double unchangedBytes = 0;
  long battleAgainBytes = 0;
  double waitCpuShare = 0;
};

constexpr int kUnchangedShows = 100;
constexpr double kKeyWaitSeconds = 3;
constexpr int kPasteLength = 255;
constexpr double kTypistDelay = 0.5;

ScreenFigures measureScreen() {
  ScreenFigures f;
  CountingTerminal terminal;
  Clock::time_point start = Clock::now();
  gourd::terminal::TerminalSession session(terminal.in(), terminal.out());
  gourd::live::AudioTimeline audio;
  gourd::terminal::TerminalBackend terminalBackend(session, audio);
  RecordingBackend backend(terminalBackend);
  gourd::live::LivePlatform platform(backend, audio);
  gourd::Console con(platform);
  gourd::Game game{con, {}};
  game.state.beanName = "Bob";
  game.state.beanHitPoints = 13;
  game.state.harryHitPoints = 14;

  // Each scene: bytes since the last, the frames shown, the time taken.
  long bytes = 0;
  bound::Picture shown{};
  const auto scene = [&](Written& w, const std::function<void()>& draw) {
    start = Clock::now();
    draw();
    platform.beginWait(con.screen(), gourd::WaitKind::key);
    w.seconds = since(start);
    const long now = terminal.settledBytes();
    w.bytes = now - bytes;
    bytes = now;
    const std::vector<Frame> frames = backend.takeFrames();
    w.bound = bound::lowerBound(frames, shown) + (&w == &f.opening ? bound::kClearBytes : 0);
    if (!frames.empty()) shown = bound::pictureOf(frames.back());
  };

  scene(f.opening, [&] {
    con.setScreenMode(9);
    gourd::showTitle(game);
  });
  scene(f.battle, [&] { gourd::drawBattleScreen(game); });

  for (int i = 0; i < kUnchangedShows; ++i) platform.beginWait(con.screen(), gourd::WaitKind::key);
  f.unchangedBytes = static_cast<double>(terminal.settledBytes() - bytes) / kUnchangedShows;
  bytes = terminal.settledBytes();
  backend.takeFrames();

  Written again;
  scene(again, [&] { gourd::drawBattleScreen(game); });
  f.battleAgainBytes = again.bytes;

  scene(f.spam, [&] {
    con.clearScreen();
    gourd::spamName(game, gourd::kSuperpowers[0].spamText);
  });

  // The paste: 254 letters and a Z that nothing else on the screen has.
  con.clearScreen();
  std::atomic<bool> pasteShown = false;
  std::atomic<Clock::time_point> pasted{};
  backend.watch([&](const Screen& screen) {
    if (pasteShown) return;
    for (int row = 1; row <= Screen::kRows; ++row)
      if (screen.rowText(row).find('Z') != std::string::npos) {
        f.pasteSeconds = since(pasted.load());
        pasteShown = true;
      }
  });
  std::thread paster([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(kTypistDelay));
    std::string paste;
    for (int i = 0; i + 1 < kPasteLength; ++i) paste += static_cast<char>('a' + i % 26);
    pasted = Clock::now();
    for (const char key : paste + "Z") terminal.type(key);
    while (!pasteShown && since(pasted.load()) < 30) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    terminal.type('\r');
  });
  con.readLine("Paste here", true);
  paster.join();
  backend.watch({});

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

void printWritten(const char* what, const Written& w) {
  std::printf("%-14s %7ld bytes, lower bound %6ld (%.2fx), on screen in %.3f s\n", what, w.bytes, w.bound,
              w.bound > 0 ? static_cast<double>(w.bytes) / static_cast<double>(w.bound) : 0.0, w.seconds);
}

}  // namespace

int main() {
  setenv("TERM", "xterm-256color", 1);
  setenv("LC_ALL", "C.UTF-8", 1);
  std::setlocale(LC_ALL, "");
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  const ScreenFigures s = measureScreen();
  unsetenv("SDL_AUDIODRIVER");
  const DriftFigures d = measureDrift();
  std::printf("bytes to the terminal (xterm-256color, %d x %d):\n", kTerminalColumns, kTerminalRows);
  printWritten("  opening", s.opening);
  printWritten("  battle screen", s.battle);
  printWritten("  name spam", s.spam);
  std::printf("a %d-character paste shown in:         %.3f s\n", kPasteLength, s.pasteSeconds);
  std::printf("bytes per show of an unchanged screen: %.1f\n", s.unchangedBytes);
  std::printf("bytes for the battle screen redrawn over itself: %ld\n", s.battleAgainBytes);
  std::printf("CPU share while waiting for a key:     %.2f %%\n", 100 * s.waitCpuShare);
  std::printf("sound timeline (%s), %d tones asked for %.4f s:\n",
              d.silent ? "silent, system clock" : "SDL disk driver", d.tones, d.askedSeconds);
  std::printf("  console's sound end after the first tone: %.6f s (drift %+.6f s)\n", d.consoleSeconds,
              d.consoleSeconds - d.askedSeconds);
  std::printf("  audio clock at the end:                   %.6f s (drift %+.6f s)\n", d.clockSeconds,
              d.clockSeconds - d.askedSeconds);
  if (d.writtenSamples >= 0)
    std::printf("  samples of sound written: %ld, asked for %ld (drift %+ld samples)\n", d.writtenSamples,
                d.expectedSamples, d.writtenSamples - d.expectedSamples);
  std::printf("  wall time of the run: %.3f s (the audio clock's pace is the device's)\n", d.wallSeconds);
}
