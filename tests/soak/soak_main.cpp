// gourd-soak: plays hundreds of whole games from random times of day with
// random but valid answers, checks each, and prints what it played.
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "soak_game.h"

namespace {

// Differs from the 1 that main returns for failed games, so a calling script can tell a bad
// command line from a failed soak.
constexpr int kUsageError = 2;
const char* const kUsage =
    "usage: gourd-soak [--games N] [--seed S] [--game I]\n"
    "Plays N whole games (default 500) from seed S (default 1); --game I plays only game I,\n"
    "to look again at a game that failed.\n";

// A negative value in only means that no single game was asked for; parseOptions accepts 0 and
// above, so -1 cannot come from the command line.
struct Options {
  int games = 500;
  std::uint64_t seed = 1;
  int only = -1;
};

// The whole text must be the number: "12x" stops at the x and is refused, as are an empty text and
// a value too large for the type. The value may have been written even when the answer is false.
template <typename Number>
bool readNumber(std::string_view text, Number& value) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc{} && end == text.data() + text.size();
}

// An option without its value, with a bad value or with an unknown name falls through to the last
// branch. Options read before it stay changed, so the caller must not use them after false.
bool parseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--games" && hasValue && readNumber(argv[i + 1], options.games) && options.games > 0) {
      ++i;
    } else if (arg == "--seed" && hasValue && readNumber(argv[i + 1], options.seed)) {
      ++i;
    } else if (arg == "--game" && hasValue && readNumber(argv[i + 1], options.only) && options.only >= 0) {
      ++i;
    } else {
      return false;
    }
  }
  return true;
}

// Each game has a seed of its own, so that one game can be played again alone.
std::uint64_t gameSeed(std::uint64_t seed, int game) { return seed * 1000003u + static_cast<std::uint64_t>(game); }

struct Totals {
  int games = 0;
  int wins = 0;
  int losses = 0;
  int hiddenModes = 0;
  int failed = 0;
  long turns = 0;
  long tones = 0;
  long tunes = 0;
  double seconds = 0;

  // Failed games add their turns, sounds and time too. Each report raises exactly one of the four
  // result counts, so together they equal games.
  void add(const gourd::soak::GameReport& report) {
    ++games;
    turns += report.turns;
    tones += report.tones;
    tunes += report.tunes;
    seconds += report.seconds;
    switch (report.result) {
      case gourd::soak::Result::win: ++wins; break;
      case gourd::soak::Result::lose: ++losses; break;
      case gourd::soak::Result::hiddenMode: ++hiddenModes; break;
      case gourd::soak::Result::failed: ++failed; break;
    }
  }
};

// Prints the run's seed and the game's index, not the seed derived from them, because those two
// are what the command line takes to play the game again.
void printFailure(const Options& options, int game, const gourd::soak::GameReport& report) {
  std::printf("game %d FAILED (--seed %llu --game %d; start %.2f s after midnight; %s; turn %d): %s\n", game,
              static_cast<unsigned long long>(options.seed), game, report.startTime, report.plan.c_str(), report.turns,
              report.fault.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    std::cerr << kUsage;
    return kUsageError;
  }
  const auto began = std::chrono::steady_clock::now();
  Totals totals;
  // With --game both ends are the same index and --games plays no part: --game 700 works although
  // the default run covers only 0 to 499.
  const int first = options.only >= 0 ? options.only : 0;
  const int last = options.only >= 0 ? options.only : options.games - 1;
  for (int game = first; game <= last; ++game) {
    const gourd::soak::GameReport report = gourd::soak::playOneGame(gameSeed(options.seed, game));
    totals.add(report);
    if (report.result == gourd::soak::Result::failed) printFailure(options, game, report);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  std::printf(
      "soak: %d games (%d won, %d lost, %d hidden modes), %ld turns, %ld tones, %ld tunes, "
      "%.1f hours of play in %.1f s\n",
      totals.games, totals.wins, totals.losses, totals.hiddenModes, totals.turns, totals.tones, totals.tunes,
      totals.seconds / 3600.0, wall);
  std::printf("soak: %d passed, %d failed\n", totals.games - totals.failed, totals.failed);
  // One failed game is enough to make the whole run exit with 1.
  return totals.failed == 0 ? 0 : 1;
}
