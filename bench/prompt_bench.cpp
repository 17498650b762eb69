// gourd-prompt-bench: the program as a player meets it in a terminal, beside
// bash and less in the same harness: each runs on a pseudo-terminal of its
// own (xterm-256color, 100 x 30) that this benchmark reads as a terminal
// emulator would. Prints figures; checks nothing.
//   - the first frame: from the start of the process to the first of its
//     own text on the terminal (the title's box for gourd-feud, the file's
//     first line for less, the prompt for bash), the median and the worst
//     of several starts, since one start on a busy machine says little;
//   - key to echo: from a key written to the terminal to the first byte of
//     its echo, typing a letter and erasing it in turn (at the name prompt
//     for gourd-feud, at bash's prompt);
//   - rest at the prompt: wake-ups a second (context switches of all the
//     process's threads) and CPU share over a few seconds of nothing typed.
// gourd-feud runs silent and with an audio device open (SDL's disk driver,
// writing to /dev/null, which paces itself as a sound card would).
// Run: build/default/bench/gourd-prompt-bench [PROGRAM]
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kKeys = 200;
constexpr int kStarts = 15;
constexpr double kRestSeconds = 5;
constexpr double kSettleSeconds = 0.3;
// The game's sound device rests half a second after the last sound.
constexpr double kComeToRest = 1;
constexpr double kPatience = 30;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A process on a pseudo-terminal of its own, and all it wrote.
class OnTerminal {
 public:
  OnTerminal(const std::vector<std::string>& argv, const std::vector<std::pair<std::string, std::string>>& env) {
    winsize size{30, 100, 0, 0};
    started_ = Clock::now();
    pid_ = forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm-256color", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
      for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
      std::vector<char*> args;
      args.reserve(argv.size() + 1);
      for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      execvp(args[0], args.data());
      _exit(127);
    }
  }
  ~OnTerminal() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  OnTerminal(const OnTerminal&) = delete;
  OnTerminal& operator=(const OnTerminal&) = delete;

  bool running() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  Clock::time_point started() const { return started_; }
  const std::string& output() const { return output_; }

  // Reads what comes within `seconds`; false when nothing did.
  bool read(double seconds) {
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(master_, &fds);
    timeval wait{static_cast<time_t>(seconds), static_cast<suseconds_t>((seconds - static_cast<int>(seconds)) * 1e6)};
    if (select(master_ + 1, &fds, nullptr, nullptr, &wait) <= 0) return false;
    char buffer[65536];
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  // The moment `text` first came, read from now on; nothing if it did not.
  std::optional<Clock::time_point> waitFor(std::string_view text) {
    const std::size_t from = output_.size();
    for (const Clock::time_point start = Clock::now(); since(start) < kPatience;) {
      if (output_.find(text, from) != std::string::npos) return Clock::now();
      read(0.1);
    }
    return std::nullopt;
  }
  // Reads until the process has been quiet for `seconds`.
  void settle(double seconds) {
    while (read(seconds)) {
    }
  }
  void type(char key) { [[maybe_unused]] const ssize_t n = write(master_, &key, 1); }

 private:
  pid_t pid_ = -1;
  int master_ = -1;
  Clock::time_point started_;
  std::string output_;
};

// Context switches and CPU time of every thread of a process so far.
struct Usage {
  long switches = 0;
  double cpuSeconds = 0;
};

Usage usageOf(pid_t pid) {
  Usage u;
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);)
      if (line.starts_with("voluntary_ctxt_switches:") || line.starts_with("nonvoluntary_ctxt_switches:"))
        u.switches += std::stol(line.substr(line.find(':') + 1));
    std::ifstream schedstat(task.path() / "schedstat");
    double nanoseconds = 0;
    if (schedstat >> nanoseconds) u.cpuSeconds += nanoseconds / 1e9;
  }
  return u;
}

struct Rest {
  double wakeUpsASecond = -1;
  double cpuShare = -1;
};

Rest rest(OnTerminal& t) {
  const Usage before = usageOf(t.pid());
  const Clock::time_point start = Clock::now();
  t.settle(kRestSeconds);
  while (since(start) < kRestSeconds) t.read(kRestSeconds - since(start));
  const Usage after = usageOf(t.pid());
  const double seconds = since(start);
  return {static_cast<double>(after.switches - before.switches) / seconds,
          (after.cpuSeconds - before.cpuSeconds) / seconds};
}

// A letter and its erasure in turn; the time to the first byte of each echo.
std::vector<double> echoes(OnTerminal& t) {
  std::vector<double> seconds;
  for (int i = 0; i < kKeys; ++i) {
    t.settle(0.015 + 0.001 * (i % 7));
    const std::size_t before = t.output().size();
    const Clock::time_point sent = Clock::now();
    t.type(i % 2 == 0 ? 'a' : '\x7f');
    while (t.output().size() == before && since(sent) < 1) t.read(1);
    if (t.output().size() > before) seconds.push_back(since(sent));
  }
  return seconds;
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// Seconds from each start of `argv` to the first `text` on its terminal.
std::vector<double> firstFrames(const std::vector<std::string>& argv,
                                const std::vector<std::pair<std::string, std::string>>& env, std::string_view text) {
  std::vector<double> seconds;
  for (int i = 0; i < kStarts; ++i) {
    OnTerminal t(argv, env);
    if (const auto shown = t.waitFor(text))
      seconds.push_back(std::chrono::duration<double>(*shown - t.started()).count());
  }
  return seconds;
}

struct Figures {
  std::vector<double> firstFrames;
  std::vector<double> echoes;
  Rest rest;
};

void print(const char* who, const Figures& f) {
  std::printf("%-30s first frame %6.2f ms (worst %6.2f); ", who, 1e3 * percentile(f.firstFrames, 0.5),
              1e3 * percentile(f.firstFrames, 1));
  if (!f.echoes.empty())
    std::printf("echo p50 %5.2f ms, p90 %5.2f ms (%zu keys); ", 1e3 * percentile(f.echoes, 0.5),
                1e3 * percentile(f.echoes, 0.9), f.echoes.size());
  std::printf("at rest %5.1f wake-ups/s, CPU %.3f %%\n", f.rest.wakeUpsASecond, 100 * f.rest.cpuShare);
}

constexpr std::string_view kBox = "\xE2\x96\x88";  // the title's box, drawn first
constexpr std::string_view kNamePrompt = "name? ";

Figures game(const std::string& program, const std::vector<std::pair<std::string, std::string>>& env) {
  Figures f;
  f.firstFrames = firstFrames({program}, env, kBox);
  OnTerminal t({program}, env);
  if (!t.waitFor(kNamePrompt)) return f;
  t.settle(kComeToRest);
  f.rest = rest(t);
  f.echoes = echoes(t);
  return f;
}

Figures bash() {
  Figures f;
  const std::vector<std::string> argv = {"bash", "--norc", "--noprofile", "-i"};
  const std::vector<std::pair<std::string, std::string>> env = {{"PS1", "$ "}, {"HISTFILE", "/dev/null"}};
  f.firstFrames = firstFrames(argv, env, "$ ");
  OnTerminal t(argv, env);
  if (!t.waitFor("$ ")) return f;
  t.settle(kSettleSeconds);
  f.rest = rest(t);
  f.echoes = echoes(t);
  return f;
}

Figures less() {
  Figures f;
  const std::string file = "/tmp/gourd-prompt-bench-" + std::to_string(getpid()) + ".txt";
  {
    std::ofstream out(file);
    out << "first line of the file\n";
    for (int i = 0; i < 100; ++i) out << "line " << i << "\n";
  }
  {
    const std::vector<std::string> argv = {"less", file};
    const std::vector<std::pair<std::string, std::string>> env = {{"LESS", ""}, {"LESSHISTFILE", "-"}};
    f.firstFrames = firstFrames(argv, env, "first line");
    OnTerminal t(argv, env);
    t.waitFor("first line");
    t.settle(kSettleSeconds);
    f.rest = rest(t);
  }
  std::remove(file.c_str());
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : GOURD_FEUD;
  const Figures withDevice = game(program, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", "/dev/null"}});
  const Figures silent = game(program, {{"SDL_AUDIODRIVER", "none"}});
  const Figures shell = bash();
  const Figures pager = less();
  // The game's first frame against less's median one.
  const auto gap = [&](const Figures& game, double p) {
    return percentile(game.firstFrames, p) - percentile(pager.firstFrames, 0.5);
  };
  std::printf("on a pseudo-terminal, xterm-256color, 100 x 30:\n");
  print("gourd-feud, audio device open", withDevice);
  print("gourd-feud, no audio device", silent);
  print("bash", shell);
  print("less", pager);
  std::printf(
      "goals: echo p50 within 0.5 ms of bash's with a device open (%+.2f ms); at rest at most 2 wake-ups/s "
      "and under 0.05 %% CPU; first frame within 15 ms of less's (medians %+.2f ms with a device, %+.2f ms "
      "without; worst %+.2f and %+.2f ms)\n",
      1e3 * (percentile(withDevice.echoes, 0.5) - percentile(shell.echoes, 0.5)), 1e3 * gap(withDevice, 0.5),
      1e3 * gap(silent, 0.5), 1e3 * gap(withDevice, 1), 1e3 * gap(silent, 1));
  return 0;
}
