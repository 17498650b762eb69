// Whole games on the replay tool, from a start time and a key script kept
// here, against their expected transcripts: one won by the bean and one
// lost. After a deliberate change to what the game shows, rewrite an expected
// transcript with
//   gourd-replay --keys games/NAME.keys --time TIME --clears > games/NAME.jsonl
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/replay_runner.h"

namespace gourd {
namespace {

struct WholeGame {
  const char* name;
  const char* time;
  const char* ending;  // row 12 of the ending screen
};

constexpr WholeGame kGames[] = {
    {"bean_wins", "30175.44", "        Y  O  U         W  I  N        M  U  T  H  A       F  U  C  K  A !"},
    {"bean_loses", "30000", "        Y  O  U       L  O  S  E       M  U  T  H  A       F  U  C  K  A !"},
};

std::string gameFile(const WholeGame& game, const char* extension) {
  return std::string(GOURD_GAMES_DIR) + "/" + game.name + extension;
}

std::vector<std::string> linesOf(std::istream& in) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

testkit::ReplayRun replay(const WholeGame& game) {
  return testkit::runReplayFile(gameFile(game, ".keys"), std::string("--time ") + game.time + " --clears");
}

// Where two records part, with a little of each from there, so that a
// failure does not print records of several kilobytes.
std::string difference(const std::string& actual, const std::string& expected) {
  std::size_t at = 0;
  while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
  at = at < 20 ? 0 : at - 20;  // a little before, on a character's first byte
  while (at > 0 && (static_cast<unsigned char>(expected[at]) & 0xC0) == 0x80) --at;
  constexpr std::size_t kShown = 60;
  return "near byte " + std::to_string(at) + ": got " + actual.substr(at, kShown) + " | expected " +
         expected.substr(at, kShown);
}

bool contains(const std::string& line, const std::string& part) { return line.find(part) != std::string::npos; }

TEST(WholeGame, PlaysToItsEndingAndTheNextTitleAsItsExpectedTranscript) {
  for (const WholeGame& game : kGames) {
    SCOPED_TRACE(game.name);
    const testkit::ReplayRun run = replay(game);
    EXPECT_EQ(run.status, 0);
    ASSERT_GE(run.lines.size(), 3u);

    // The ending's last flash is on the screen that the next title clears,
    // and the key script runs out at the next game's name prompt.
    bool ended = false;
    for (const std::string& line : run.lines)
      ended = ended ||
              (contains(line, R"("at":"clearScreen")") && contains(line, std::string("\"") + game.ending + "      \""));
    EXPECT_TRUE(ended);
    const std::string& last = run.lines[run.lines.size() - 2];
    EXPECT_TRUE(contains(last, R"("at":"end-of-keys")"));
    EXPECT_TRUE(contains(last, "What is your bean's name?"));

    std::ifstream expectedFile(gameFile(game, ".jsonl"));
    ASSERT_TRUE(expectedFile) << gameFile(game, ".jsonl");
    const std::vector<std::string> expected = linesOf(expectedFile);
    ASSERT_EQ(run.lines.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_TRUE(run.lines[i] == expected[i]) << "record " << i << " " << difference(run.lines[i], expected[i]);
  }
}

}  // namespace
}  // namespace gourd
