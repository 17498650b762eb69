// Finding the name spam of the powers in the screenshots of a run.
#include "power_runs.h"

#include <gtest/gtest.h>

#include "game/powers/powers.h"

namespace gourd::testkit {

namespace {

// Texts never split across rows: a spam row holds as many whole texts as fit.
std::string spamRow(std::string_view spam) {
  std::string row;
  while (row.size() + spam.size() <= 80) row += spam;
  row.resize(80, ' ');
  return row;
}

}  // namespace

std::function<void(Game&)> superpowerNamed(std::string_view name) {
  return [name](Game& game) {
    for (const Superpower& power : kSuperpowers)
      if (power.name == name) return runSuperpower(game, power);
    ADD_FAILURE() << "no superpower named " << name;
  };
}

std::vector<std::string> spamShown(const Recorder& recorder) {
  std::vector<std::string> shown;
  for (const ScreenShot& shot : recorder.screens) {
    if (shot.at != "clearScreen") continue;
    const std::string top = HeadlessGame::text(shot.screen, 1);
    for (const Superpower& power : kSuperpowers)
      if (top == spamRow(power.spamText)) shown.emplace_back(power.spamText);
  }
  return shown;
}

}  // namespace gourd::testkit
