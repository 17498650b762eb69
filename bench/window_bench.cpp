// gourd-window-bench: figures of the window front end on a virtual X
// display of its own (Xvfb). Prints them; checks nothing.
//   - the CPU share and the wake-ups a second while the game waits at a
//     prompt, plain (with the audio device and without one) and with
//     blinking text and its cursor: over the whole wait, the prompt's first
//     redraw included, and over the wait once settled (a second after it
//     began), without the benchmark's own thread; and the CPU share while
//     it animates (a superpower);
//   - the CPU and wall time to rasterise and present a full frame at
//     1280 x 960, with the renderer SDL picks and with the software one;
//   - key-to-present latency: from a key sent to the X server (xdotool) to
//     the end of the present that shows its echo;
//   - the program's time from start to its first frame (its window mapped)
//     and its peak memory, as a player starts it.
// Run: build/default/bench/gourd-window-bench (needs Xvfb and xdotool).
#include <SDL.h>
#include <X11/Xlib.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "core/console.h"
#include "frontends/headless/headless_platform.h"
#include "frontends/live/audio_timeline.h"
#include "frontends/live/live_platform.h"
#include "frontends/window/window_backend.h"
#include "frontends/window/window_display.h"
#include "game/flow/game_flow.h"
#include "game/powers/powers.h"

namespace {

using Clock = std::chrono::steady_clock;
using gourd::window::PixelShape;
using gourd::window::Size;

constexpr const char* kTitle = "Gourd-Kidney Feud of Ruin";
constexpr const char* kPlainPrompt = "What is your bean's name? ";
constexpr double kPromptSeconds = 5;
// The prompt has been drawn and the sound device rests by then.
constexpr double kSettleSeconds = 1;
constexpr int kFrames = 300;
constexpr int kKeys = 200;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double cpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

double processCpuSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }
double threadCpuSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }

// Context switches so far, of all the process's threads or of the calling
// one: each wake-up is one. Read with one call, so that reading costs next
// to nothing.
long contextSwitches(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  return usage.ru_nvcsw + usage.ru_nivcsw;
}

// Xvfb on a free display; its number, or nothing.
std::optional<std::string> startXvfb(pid_t& server) {
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  server = fork();
  if (server == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1200x24", "-nolisten", "tcp",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c = 0;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) return std::nullopt;
  return ":" + number;
}

// The window's backend, noting when each changed picture has been presented.
class TimedBackend : public gourd::window::WindowBackend {
 public:
  using WindowBackend::WindowBackend;
  bool present(const gourd::Screen& screen, bool blinkShown, bool cursorShown) override {
    const long before = pictures();
    const bool shown = WindowBackend::present(screen, blinkShown, cursorShown);
    if (pictures() != before) {
      std::lock_guard lock(mutex_);
      ++presents_;
      lastPresent_ = Clock::now();
      changed_.notify_all();
    }
    return shown;
  }
  // Waits for the next changed picture after `count`; its time.
  std::optional<Clock::time_point> waitPast(long count, Clock::duration limit) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, limit, [&] { return presents_ > count; })) return std::nullopt;
    return lastPresent_;
  }
  long presents() {
    std::lock_guard lock(mutex_);
    return presents_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  long presents_ = 0;
  Clock::time_point lastPresent_;
};

void pushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::snprintf(event.text.text, sizeof event.text.text, "%s", text);
  SDL_PushEvent(&event);
}

const gourd::Superpower& vampirism() {
  for (const gourd::Superpower& power : gourd::kSuperpowers)
    if (power.animation == gourd::vampirismAnimation) return power;
  return gourd::kSuperpowers[0];
}

// Waiting at a prompt.
struct Rest {
  double cpu = 0;
  double threadCpu = 0;  // the game's own thread: the rest is the sound's
  double wakeUps = 0;    // a second
};

struct Prompt {
  Rest whole;    // from the wait's start, its first redraw included
  Rest settled;  // once settled, without the benchmark's own thread
};

// The process from another of its threads, which leaves itself out.
struct Reading {
  double cpu = 0;
  double gameCpu = 0;
  long switches = 0;
  Clock::time_point at;
};

Reading readFromAside(clockid_t game) {
  Reading r;
  r.switches = contextSwitches() - contextSwitches(RUSAGE_THREAD);
  r.cpu = processCpuSeconds() - threadCpuSeconds();
  r.gameCpu = cpuSeconds(game);
  r.at = Clock::now();
  return r;
}

struct GameFigures {
  Prompt plainPrompt;
  Prompt blinkingPrompt;
  double animationCpu = 0;
  double animationSeconds = 0;
  std::vector<double> latencies;  // seconds
};

// A moment first, as at a prompt the player has been at for a while: the
// sound device rests once nothing has sounded for half a second. The
// typist's own wake-ups (its sleeps, its push) are counted in the whole
// wait, not in the settled part.
Prompt atPrompt(gourd::live::LivePlatform& platform, gourd::Console& con) {
  Prompt p;
  platform.waitUntil(platform.elapsed() + 1, con.screen());
  clockid_t game{};
  pthread_getcpuclockid(pthread_self(), &game);
  Reading settled;
  Reading end;
  std::thread typist([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(kSettleSeconds));
    settled = readFromAside(game);
    std::this_thread::sleep_for(std::chrono::duration<double>(kPromptSeconds - kSettleSeconds));
    end = readFromAside(game);
    pushText("x");
  });
  const double cpu = processCpuSeconds();
  const double threadCpu = threadCpuSeconds();
  const long switches = contextSwitches();
  const Clock::time_point start = Clock::now();
  platform.nextKey(con.screen(), gourd::WaitKind::line);
  p.whole.wakeUps = static_cast<double>(contextSwitches() - switches) / since(start);
  p.whole.cpu = (processCpuSeconds() - cpu) / since(start);
  p.whole.threadCpu = (threadCpuSeconds() - threadCpu) / since(start);
  typist.join();
  const double seconds = std::chrono::duration<double>(end.at - settled.at).count();
  p.settled = {(end.cpu - settled.cpu) / seconds, (end.gameCpu - settled.gameCpu) / seconds,
               static_cast<double>(end.switches - settled.switches) / seconds};
  return p;
}

// The game's own console in a window at 1280 x 960.
GameFigures measureGame(const gourd::picture::Font& font) {
  GameFigures f;
  gourd::window::WindowDisplay display({PixelShape::fourByThree, false, Size{1280, 960}});
  gourd::live::AudioTimeline audio;
  TimedBackend backend(display, font, audio, "/tmp", "gourd-window-bench");
  gourd::live::LivePlatform platform(backend, audio);
  gourd::Console con(platform);
  gourd::Game game{con, {}};
  game.state.beanName = "Bob";
  game.state.beanColour = "RED";
  game.state.beanHitPoints = 13;
  game.state.harryHitPoints = 14;
  con.setScreenMode(9);

  // A plain prompt, as the name's: nothing to wake for but keys.
  con.printText(kPlainPrompt);
  f.plainPrompt = atPrompt(platform, con);
  // A prompt with blinking text: the window wakes only when the blink flips.
  con.setColour(16 + 14);
  con.printLine("Blinking, as the win screen does.");
  con.setColour(15);
  f.blinkingPrompt = atPrompt(platform, con);

  const double cpu = processCpuSeconds();
  const Clock::time_point start = Clock::now();
  gourd::runSuperpower(game, vampirism());
  f.animationSeconds = since(start);
  f.animationCpu = (processCpuSeconds() - cpu) / f.animationSeconds;

  // Keys typed into a line through the X server; each echo (or its erasure)
  // is a new picture.
  con.clearScreen();
  std::thread driver([&] {
    const std::string focus = std::string("xdotool search --sync --name '") + kTitle + "' windowfocus --sync";
    if (std::system((focus + " >/dev/null 2>&1").c_str()) != 0) return;
    FILE* xdotool = popen("xdotool - >/dev/null 2>&1", "w");
    for (int i = 0; i < kKeys && xdotool; ++i) {
      const long before = backend.presents();
      const Clock::time_point sent = Clock::now();
      std::fputs(i % 2 == 0 ? "key a\n" : "key BackSpace\n", xdotool);
      std::fflush(xdotool);
      if (const auto shown = backend.waitPast(before, std::chrono::seconds(1)))
        f.latencies.push_back(std::chrono::duration<double>(*shown - sent).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(15 + i % 7));
    }
    if (xdotool) {
      std::fputs("key Return\n", xdotool);
      pclose(xdotool);
    }
  });
  con.readLine("Type", true);
  driver.join();
  return f;
}

// Tones go nowhere: the silent clock, as without an audio device.
class NoSound : public gourd::live::ToneSink {
 public:
  void tone(double, double, double) override {}
  void stop(double) override {}
};

// The plain prompt once more, without an audio device.
Prompt measureSilentPrompt(const gourd::picture::Font& font) {
  gourd::window::WindowDisplay display({PixelShape::fourByThree, false, Size{1280, 960}});
  NoSound nowhere;
  gourd::live::AudioTimeline audio(nowhere);
  gourd::window::WindowBackend backend(display, font, audio, "/tmp", "gourd-window-bench");
  gourd::live::LivePlatform platform(backend, audio);
  gourd::Console con(platform);
  con.setScreenMode(9);
  con.printText(kPlainPrompt);
  return atPrompt(platform, con);
}

struct FrameFigures {
  std::string renderer;
  double rasteriseCpu = 0;
  double presentCpu = 0;  // rasterising included
  double presentWall = 0;
  double presentProcessCpu = 0;  // every thread's, the renderer's own included
};

// The battle screen on two backgrounds in turn: every pixel changes with
// every present.
FrameFigures measureFrames(const gourd::picture::Font& font, const char* renderer) {
  FrameFigures f;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, renderer);
  gourd::window::WindowDisplay display({PixelShape::fourByThree, false, Size{1280, 960}});
  f.renderer = display.drawnBy();
  gourd::live::AudioTimeline audio;
  gourd::window::WindowBackend backend(display, font, audio, "/tmp", "gourd-window-bench");
  std::array<gourd::Screen, 2> screens;
  for (std::size_t i = 0; i < screens.size(); ++i) {
    gourd::headless::HeadlessPlatform drawing({});
    gourd::Console con(drawing);
    gourd::Game game{con, {}};
    game.state.beanName = "Bob";
    game.state.beanHitPoints = 13;
    game.state.harryHitPoints = 14;
    con.setScreenMode(9);
    gourd::drawBattleScreen(game);
    con.setColour(15, static_cast<int>(i));
    screens[i] = con.screen();
  }
  gourd::picture::Image image;
  double cpu = threadCpuSeconds();
  for (int i = 0; i < kFrames; ++i) gourd::picture::rasterise(screens[i % 2], {}, font, image);
  f.rasteriseCpu = (threadCpuSeconds() - cpu) / kFrames;
  cpu = threadCpuSeconds();
  const double processCpu = processCpuSeconds();
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < kFrames; ++i) backend.present(screens[i % 2], true, false);
  f.presentWall = since(start) / kFrames;
  f.presentCpu = (threadCpuSeconds() - cpu) / kFrames;
  f.presentProcessCpu = (processCpuSeconds() - processCpu) / kFrames;
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
  return f;
}

struct ProgramFigures {
  double firstFrameSeconds = -1;
  long peakKilobytes = -1;
  int status = -1;
};

// Asks a window to close, as a window manager does for its close button.
void askToClose(Display* x, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, window, False, NoEventMask, &event);
  XFlush(x);
}

// gourd-feud --window as a player starts it: the time until its window is
// mapped (after its first frame is drawn), then its title, then closed.
ProgramFigures measureProgram(const std::string& program) {
  ProgramFigures f;
  Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return f;
  XSelectInput(x, DefaultRootWindow(x), SubstructureNotifyMask);
  XSync(x, False);
  const Clock::time_point start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    execl(program.c_str(), program.c_str(), "--window", static_cast<char*>(nullptr));
    _exit(127);
  }
  Window window = 0;
  while (window == 0 && since(start) < 10) {
    if (XPending(x) == 0) {
      fd_set fds;
      FD_ZERO(&fds);
      FD_SET(ConnectionNumber(x), &fds);
      timeval wait{0, 100000};
      select(ConnectionNumber(x) + 1, &fds, nullptr, nullptr, &wait);
      continue;
    }
    XEvent event;
    XNextEvent(x, &event);
    if (event.type == MapNotify) {
      window = event.xmap.window;
      f.firstFrameSeconds = since(start);
    }
  }
  std::this_thread::sleep_for(std::chrono::seconds(3));
  if (window != 0) askToClose(x, window);
  int raw = 0;
  rusage usage{};
  for (const Clock::time_point asked = Clock::now(); since(asked) < 5;) {
    if (wait4(pid, &raw, WNOHANG, &usage) == pid) {
      f.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
      f.peakKilobytes = usage.ru_maxrss;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (f.status < 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  XCloseDisplay(x);
  return f;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  pid_t server = -1;
  const std::optional<std::string> display = startXvfb(server);
  if (!display) {
    std::fprintf(stderr, "gourd-window-bench: Xvfb did not start\n");
    return 1;
  }
  setenv("DISPLAY", display->c_str(), 1);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::string error;
  const std::optional<gourd::picture::Font> font = gourd::picture::loadFont(gourd::picture::kFontFile, error);
  if (!font || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "gourd-window-bench: %s\n", font ? SDL_GetError() : error.c_str());
    kill(server, SIGTERM);
    return 1;
  }
  const GameFigures game = measureGame(*font);
  const Prompt silentPrompt = measureSilentPrompt(*font);
  // What the window picks here, and the renderers it passes over without a
  // graphics card.
  const std::array<FrameFigures, 3> frames = {measureFrames(*font, ""), measureFrames(*font, "opengl"),
                                              measureFrames(*font, "software")};
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The program is gourd-feud beside this benchmark's folder.
  const std::string program = std::string(argc > 1 ? argv[1] : GOURD_FEUD);
  const ProgramFigures run = measureProgram(program);
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);

  std::printf("window on Xvfb %s, audio driver %s\n", display->c_str(), std::getenv("SDL_AUDIODRIVER"));
  // At a plain prompt: below 0.05 % and at most 2 wake-ups a second; at a
  // blinking one, what its four blink changes a second cost.
  const std::array<std::tuple<const char*, Prompt, const char*>, 3> prompts = {
      {{"a plain prompt", game.plainPrompt, " (goal below 0.05 %, at most 2 wake-ups a second)"},
       {"a plain prompt, no audio device", silentPrompt, " (goal below 0.05 %, at most 2 wake-ups a second)"},
       {"a prompt, text blinking", game.blinkingPrompt, ""}}};
  // (The other threads' share is a difference of two readings: below 0 it is 0.)
  for (const auto& [what, p, goal] : prompts)
    for (const auto& [part, r] : {std::pair{"whole wait", p.whole}, std::pair{"settled", p.settled}})
      std::printf(
          "waiting at %s, %s: CPU share %.3f %%, of which the game's thread %.3f %% and the other threads %.3f %%; "
          "%.1f wake-ups a second%s\n",
          what, part, 100 * r.cpu, 100 * r.threadCpu, 100 * std::max(r.cpu - r.threadCpu, 0.0), r.wakeUps, goal);
  std::printf("CPU share animating (vampirism, whole, %.1f s): %.1f %%\n", game.animationSeconds,
              100 * game.animationCpu);
  for (const FrameFigures& f : frames)
    std::printf(
        "full frame at 1280 x 960, drawn by %-10s: rasterise %.3f ms CPU; rasterise and present %.3f ms CPU "
        "on the game's thread (goal under 1 ms), %.3f ms CPU in all threads, %.3f ms wall\n",
        f.renderer.c_str(), 1e3 * f.rasteriseCpu, 1e3 * f.presentCpu, 1e3 * f.presentProcessCpu, 1e3 * f.presentWall);
  std::printf(
      "key to present (%zu keys through the X server): p50 %.2f ms, p99 %.2f ms, max %.2f ms "
      "(goal within 16.7 ms at p99)\n",
      game.latencies.size(), 1e3 * percentile(game.latencies, 0.5), 1e3 * percentile(game.latencies, 0.99),
      1e3 * percentile(game.latencies, 1.0));
  std::printf("gourd-feud --window: first frame %.3f s after start, peak memory %.1f MiB, exit status %d\n",
              run.firstFrameSeconds, run.peakKilobytes / 1024.0, run.status);
  return 0;
}
