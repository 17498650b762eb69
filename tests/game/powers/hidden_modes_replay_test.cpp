// The two hidden shows as the player reaches them: by their name codes in
// the replay tool, from the name prompt to the next game's name prompt.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/duel/duel.h"
#include "game/flow/name_codes.h"
#include "support/replay_runner.h"

namespace gourd::testkit {
namespace {

// One transcript record, reduced to what these tests read.
struct Record {
  std::string event;  // "screen", "tone", "music" or "exit"
  std::string at;     // of a screen
  std::vector<std::string> rows;
  std::string music;
};

std::string field(const std::string& line, const std::string& name) {
  const std::string key = "\"" + name + "\":\"";
  const std::size_t from = line.find(key);
  if (from == std::string::npos) return {};
  std::string value;
  for (std::size_t at = from + key.size(); at < line.size() && line[at] != '"'; ++at) {
    if (line[at] == '\\') ++at;
    value += line[at];
  }
  return value;
}

// The rows of a screen record: the quoted strings of its "text" list.
std::vector<std::string> rows(const std::string& line) {
  std::vector<std::string> out;
  std::size_t at = line.find("\"text\":[");
  if (at == std::string::npos) return out;
  at += 8;
  while (at < line.size() && line[at] == '"') {
    std::string row;
    for (++at; line[at] != '"'; ++at) {
      if (line[at] == '\\') ++at;
      row += line[at];
    }
    out.push_back(row);
    at += 2;  // the closing quote and the comma or bracket
  }
  return out;
}

struct Replay {
  int status = -1;
  std::vector<Record> records;
};

Replay replay(const std::string& keys) {
  Replay run;
  const ReplayRun raw = runReplay(keys, "--clears --tones");
  run.status = raw.status;
  for (const std::string& line : raw.lines) {
    Record record{field(line, "event"), field(line, "at"), {}, {}};
    if (record.event == "screen") record.rows = rows(line);
    if (record.event == "music") record.music = field(line, "text");
    run.records.push_back(std::move(record));
  }
  return run;
}

// The records of the show: from the colour answer to the next name prompt.
std::vector<Record> show(const Replay& run) {
  std::vector<Record> out;
  int prompts = 0;
  for (const Record& r : run.records) {
    if (r.event == "screen" && r.at == "readLine" && ++prompts == 3) break;
    if (prompts == 2 && !(r.event == "screen" && r.at == "readLine")) out.push_back(r);
  }
  return out;
}

int keyWaits(const std::vector<Record>& records) {
  int waits = 0;
  for (const Record& r : records) waits += r.event == "screen" && r.at == "waitKey";
  return waits;
}

// The words of a row between the battle screen's side walls.
std::vector<std::string> words(const std::string& row) {
  std::istringstream in(row);
  std::vector<std::string> out;
  for (std::string word; in >> word;)
    if (word != "█") out.push_back(word);
  return out;
}

TEST(SuperpowerGalleryReplay, ShowsEveryPowerTheEvilPowerAndOneRiddleWithoutAKey) {
  const Replay run = replay("VOLTZ\nred\nquit\n");
  EXPECT_EQ(run.status, 0) << "the quit after the show reached the next name prompt";
  const std::vector<Record> records = show(run);
  EXPECT_EQ(keyWaits(records), 0);

  const std::vector<std::string> spams = {
      "ATTRACTIVENESS! ",     " FLATULENCE! ",       "FROG TONGUE! ", "LAVA BREATH! ",
      "SPACE-AGE  GLASSES! ", "SUGARLIPS! ",         "THIRD EYE! ",   "VAMPIRISM! ",
      "WATERNOSE! ",          " WEIRD  BIRTHMARK! ", "EVIL  POWER! ",
  };
  std::vector<std::string> shown;
  std::vector<std::string> tunesAfterEvilPower;
  const Record* battleScreen = nullptr;
  // Up to the battle screen: the next game's title follows it.
  for (const Record& r : records) {
    if (battleScreen) break;
    if (r.event == "music" && !shown.empty() && shown.back() == "EVIL  POWER! ") tunesAfterEvilPower.push_back(r.music);
    if (r.event != "screen" || r.at != "clearScreen" || r.rows.size() != 25) continue;
    for (const std::string& spam : spams)
      if (r.rows[0].starts_with(spam) && r.rows[1].starts_with(spam)) shown.push_back(spam);
    if (r.rows[17].find("Press Any Key To Continue") != std::string::npos) battleScreen = &r;
  }
  EXPECT_EQ(shown, spams);
  EXPECT_EQ(tunesAfterEvilPower, std::vector<std::string>{std::string(kRiddleTune)});

  ASSERT_NE(battleScreen, nullptr) << "the battle screen before the next title";
  EXPECT_EQ(words(battleScreen->rows[1]), (std::vector<std::string>{"VOLTZ", "Dudor", "iri", "Ruda", "Vevaze"}));
  EXPECT_EQ(words(battleScreen->rows[2]), (std::vector<std::string>{"0", "0"}));
}

// Ten keys, then "quit" at the next name prompt: one key more or less and
// the name read there is no longer "quit".
TEST(RiddleMarathonReplay, WaitsForTenKeysOneAfterEachRiddle) {
  const std::string code = std::string(kRiddleCodeLetter) + "\n" + std::string(kRiddleCodeDigit) + "\n";
  const Replay run = replay(code + "kkkkkkkkkk" + "quit\n");
  EXPECT_EQ(run.status, 0);
  const std::vector<Record> records = show(run);
  EXPECT_EQ(keyWaits(records), 10);
  std::vector<std::string> sequence;
  for (const Record& r : records) {
    if (r.event == "music" && r.music == kRiddleTune) sequence.push_back("riddle");
    if (r.event == "screen" && r.at == "waitKey") sequence.push_back("key");
  }
  std::vector<std::string> expected;
  for (int n = 0; n < 10; ++n) expected.insert(expected.end(), {"riddle", "key"});
  EXPECT_EQ(sequence, expected);
}

}  // namespace
}  // namespace gourd::testkit
