// The duel's test helpers.
#include "duel_fixture.h"

#include <gtest/gtest.h>

#include "core/cp437.h"
#include "core/program_end.h"
#include "game/core/die.h"
#include "game/duel/duel.h"
#include "record/key_script.h"

namespace gourd::testkit {

namespace {
// Supplies start times that make chance come out as a test needs, and reads screens back as text.
// The searches play a scratch game from one candidate time after another until the wanted roll or
// picture appears, which works because the start time decides the random draws. Screens are told
// apart by comparing text at fixed cells.
constexpr int kSearchSteps = 20000;
// 20000 steps of 0.01 s cover the 200 seconds from noon.
constexpr double kClockStep = 0.01;
}  // namespace

double findStartTime(const std::function<bool(double)>& fits) {
  for (int step = 0; step < kSearchSteps; ++step) {
    // Multiplying the step number, instead of adding up steps, keeps rounding errors from piling
    // up.
    const double t = headless::HeadlessPlatform::kNoon + step * kClockStep;
    if (fits(t)) return t;
  }
  // The failure does not stop the test, so a time must still be returned.
  ADD_FAILURE() << "no start time fits";
  return headless::HeadlessPlatform::kNoon;
}

double startTimeForRoll(int roll) {
  return findStartTime([roll](double t) {
    HeadlessGame scratch("", t);
    rollDie(scratch.game);
    return scratch.game.state.roll == roll;
  });
}

Pictured picturedOn(const Screen& screen) {
  struct Top {
    std::string_view row3;
    Pictured picture;
  };
  static constexpr std::array<Top, 3> kTops = {{
      {"      ▀███████████████████████▄        ", Pictured::paper},
      {"                  ▄███▄▄▄██▄             ", Pictured::rock},
      {"                  ▄▄       ▄▄             ", Pictured::scissors},
  }};
  for (const Top& top : kTops)
    if (textAt(screen, 3, 15, cellsOf(top.row3)) == top.row3) return top.picture;
  return Pictured::none;
}

Pictured harryPictureAt(double t) {
  // The line answers the prompt and the two blanks serve the two key waits, the second of which
  // stands on Harry's picture.
  HeadlessGame g("r\n  ", t);
  g.run(playRockPaperScissors);
  const std::vector<Screen> waits = screensAt(g.recorder, "waitKey");
  return waits.size() == 2 ? picturedOn(waits[1]) : Pictured::none;
}

double startTimeForHarry(Pictured choice) {
  return findStartTime([choice](double t) { return harryPictureAt(t) == choice; });
}

std::vector<Screen> screensAt(const Recorder& recorder, std::string_view at) {
  std::vector<Screen> out;
  for (const ScreenShot& shot : recorder.screens)
    if (shot.at == at) out.push_back(shot.screen);
  return out;
}

bool showsOneOf(const Screen& screen, const std::array<ExpectedOutcome, 10>& table) {
  for (const ExpectedOutcome& outcome : table)
    if (textAt(screen, 18, outcome.column, cellsOf(outcome.message)) == outcome.message) return true;
  return false;
}

std::string textAt(const Screen& screen, int row, int column, int length) {
  // The cut comes before the conversion, while one byte is still one cell.
  return cp437ToUtf8(
      screen.rowText(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(length)));
}

int cellsOf(std::string_view utf8) {
  int cells = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++cells;
  return cells;
}

}  // namespace gourd::testkit
