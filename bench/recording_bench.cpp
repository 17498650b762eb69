// gourd-recording-bench: figures of recordings and exports. Prints them;
// checks nothing.
//   - the size of a recording per minute of play and per whole game, for
//     games played at a steady human pace from many times of day;
//   - how long exporting the superpower gallery takes as WAV, asciicast and
//     animated PNG, on one core, against the gallery's own length;
//   - the peak memory of exporting a 2-hour game as an animated PNG (the
//     gallery over and over, the densest footage the game makes), streamed,
//     against footage kept whole for a shorter one; and of refusing a
//     16 MiB recording of one line.
// Usage: gourd-recording-bench [GALLERY_KEYS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/program_end.h"
#include "frontends/headless/headless_platform.h"
#include "game/flow/game_flow.h"
#include "picture/font.h"
#include "record/key_script.h"
#include "record/recorder.h"
#include "record/recording.h"
#include "tools/replay/apng_export.h"
#include "tools/replay/cast_export.h"
#include "tools/replay/replay_run.h"
#include "tools/replay/wav_export.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSessions = 40;
constexpr int kExportRuns = 5;
// A player who takes this long over every key, and keeps throwing rock.
constexpr std::string_view kHumanKey = "{wait 0.6}";

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string paced(std::string_view keys) {
  std::string out;
  for (const char c : keys) out += std::string(kHumanKey) + c;
  return out;
}

struct Recorded {
  std::size_t bytes = 0;
  double seconds = 0;
  std::vector<std::size_t> games;  // the size of each whole game, title to title
};

// Notes the recording's size at every name prompt: a game starts there.
class GameStarts : public gourd::ConsoleObserver {
 public:
  explicit GameStarts(const gourd::RecordingText& out) : out_(out) {}
  void screen(std::string_view at, double, const gourd::Screen& screen) override {
    if (at == "readLine" && screen.rowText(screen.cursorRow()).find("bean's name") != std::string::npos)
      sizes.push_back(out_.text().size());
  }
  std::vector<std::size_t> sizes;

 private:
  const gourd::RecordingText& out_;
};

// Games on the headless clock through the recorder, at a steady pace.
Recorded recordSession(double timeOfDay) {
  std::string keys = "Bob\ngreen\n";
  for (int i = 0; i < 150; ++i) keys += "r\n";
  gourd::headless::HeadlessPlatform platform(*gourd::parseKeyScript(paced(keys)), timeOfDay);
  gourd::RecordingText out;
  gourd::Recorder recorder(platform, out, "bench");
  gourd::Console console(recorder);
  GameStarts starts(out);
  console.setObserver(&starts);
  gourd::Game game{console, {}};
  gourd::headless::runScript([&] { recorder.record([&] { gourd::runGame(game); }); });
  Recorded r{out.text().size(), console.elapsed(), {}};
  for (std::size_t i = 1; i < starts.sizes.size(); ++i) r.games.push_back(starts.sizes[i] - starts.sizes[i - 1]);
  return r;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

template <typename Export>
double bestSeconds(Export&& run) {
  double best = 1e9;
  for (int i = 0; i < kExportRuns; ++i) {
    const Clock::time_point start = Clock::now();
    run();
    best = std::min(best, since(start));
  }
  return best;
}

// The peak resident memory of a child that does `work`, in MiB; the
// child starts with what this process holds when it is made.
double peakMebibytes(const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    work();
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

gourd::replay::ReplayInput galleryOver(const std::string& galleryKeys, int times) {
  gourd::replay::ReplayInput input;
  std::string keys;
  for (int i = 0; i < times; ++i) keys += galleryKeys;
  input.keys = *gourd::parseKeyScript(keys);
  input.timeOfDay = gourd::headless::HeadlessPlatform::kNoon;
  return input;
}

// The animated PNG of `input` into a file, streamed as the replay goes or
// from footage kept whole; its length in seconds goes to `pipe`.
void exportApng(const gourd::replay::ReplayInput& input, bool streamed, int pipe) {
  std::string error;
  const auto font = gourd::picture::loadFont(gourd::picture::kFontFile, error);
  if (!font) return;
  char path[] = "/tmp/gourd-bench-apng-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return;
  close(fd);
  {
    std::ofstream out(path, std::ios::binary);
    gourd::ConsoleObserver quiet;
    gourd::Footage footage;
    if (streamed) {
      gourd::replay::ApngWriter writer(out, *font);
      gourd::replay::runReplay(input, quiet, &footage, &writer);
      writer.finish(footage.length());
    } else {
      gourd::replay::runReplay(input, quiet, &footage);
      gourd::replay::writeApng(out, footage, *font);
    }
    const double length = footage.length();
    [[maybe_unused]] const ssize_t n = write(pipe, &length, sizeof length);
  }
  unlink(path);
}

struct Peak {
  double mebibytes = 0;
  double seconds = 0;  // of the game
};

Peak apngPeak(const gourd::replay::ReplayInput& input, bool streamed) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const double mebibytes = peakMebibytes([&] { exportApng(input, streamed, ends[1]); });
  close(ends[1]);
  double seconds = 0;
  if (read(ends[0], &seconds, sizeof seconds) != sizeof seconds) seconds = 0;
  close(ends[0]);
  return {mebibytes, seconds};
}

void memoryFigures(const std::string& galleryKeys) {
  // Measured first, while this process holds little.
  const double floor = peakMebibytes([] {});
  const Peak kept = apngPeak(galleryOver(galleryKeys, 14), false);
  const Peak streamed = apngPeak(galleryOver(galleryKeys, 180), true);
  std::printf("memory: a child that does nothing peaks at %.1f MiB\n", floor);
  std::printf("memory: animated PNG from footage kept whole: %.0f MiB for %.0f minutes of the gallery\n",
              kept.mebibytes, kept.seconds / 60);
  std::printf("memory: animated PNG streamed: %.0f MiB for %.0f minutes of the gallery (goal: under 64 MiB for 2 h)\n",
              streamed.mebibytes, streamed.seconds / 60);
  char path[] = "/tmp/gourd-bench-line-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return;
  {
    const std::string line(gourd::kLargestRecording, 'k');
    [[maybe_unused]] const ssize_t n = write(fd, line.data(), line.size());
    close(fd);
  }
  const double refused = peakMebibytes([&] {
    std::string sentence;
    gourd::loadRecording(path, "bench", sentence);
  });
  unlink(path);
  std::printf("memory: refusing a %zu MiB recording of one line peaks at %.1f MiB\n", gourd::kLargestRecording >> 20,
              refused);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string galleryFile = argc > 1 ? argv[1] : GOURD_GALLERY_KEYS;
  memoryFigures(slurp(galleryFile));

  std::size_t bytes = 0;
  double seconds = 0;
  std::vector<std::size_t> games;
  for (int i = 0; i < kSessions; ++i) {
    const Recorded r = recordSession(1000.0 + 2113.7 * i);
    bytes += r.bytes;
    seconds += r.seconds;
    games.insert(games.end(), r.games.begin(), r.games.end());
  }
  std::printf("recording: %.2f KB a minute of play (%d sessions, %.0f minutes in all, %s before every key)\n",
              bytes / 1024.0 / (seconds / 60), kSessions, seconds / 60, std::string(kHumanKey).c_str());
  if (!games.empty()) {
    std::sort(games.begin(), games.end());
    std::printf("recording: a whole game %.1f KB at the median, %.1f KB at most (%zu games)\n",
                games[games.size() / 2] / 1024.0, games.back() / 1024.0, games.size());
  }

  gourd::replay::ReplayInput input;
  input.keys = *gourd::parseKeyScript(slurp(galleryFile));
  input.timeOfDay = gourd::headless::HeadlessPlatform::kNoon;
  gourd::ConsoleObserver quiet;
  gourd::Footage footage;
  const double replaySeconds = bestSeconds([&] {
    footage = {};
    gourd::replay::runReplay(input, quiet, &footage);
  });
  const double length = footage.length();
  std::printf("gallery: %.1f s long, %zu frames, %zu stretches of sound; replayed in %.3f s\n", length,
              footage.frames.size(), footage.sound.size(), replaySeconds);

  std::string error;
  const auto font = gourd::picture::loadFont(gourd::picture::kFontFile, error);
  if (!font) {
    std::fprintf(stderr, "gourd-recording-bench: %s\n", error.c_str());
    return 1;
  }
  struct Figure {
    const char* name;
    std::size_t bytes;
    double seconds;
  };
  std::vector<Figure> figures;
  const auto measure = [&](const char* name, auto write) {
    std::size_t size = 0;
    const double s = bestSeconds([&] {
      std::ostringstream out;
      write(out);
      size = out.str().size();
    });
    figures.push_back({name, size, s});
  };
  measure("WAV", [&](std::ostream& out) { gourd::replay::writeWav(out, footage); });
  measure("asciicast", [&](std::ostream& out) { gourd::replay::writeCast(out, footage); });
  measure("APNG", [&](std::ostream& out) { gourd::replay::writeApng(out, footage, *font); });
  for (const Figure& f : figures)
    std::printf("export %-9s %8.3f s for the gallery: %6.0fx real time (goal: over 50x); %zu KB\n", f.name, f.seconds,
                length / f.seconds, f.bytes / 1024);
  return 0;
}
