// Character creation: name and colour over the title box, the line-up, the
// rolled hit points and superpower, and the hidden name codes.
#include <algorithm>
#include <cstdint>
#include <string>

#include "core/cp437.h"
#include "core/palette.h"
#include "core/text_rules.h"
#include "game/core/die.h"
#include "game/core/piece.h"
#include "game/flow/game_flow.h"
#include "game/flow/name_codes.h"
#include "game/powers/powers.h"
#include "game/sprites/sprites.h"

namespace gourd {

namespace {

constexpr std::size_t kNameLength = 8;

constexpr std::string_view kNamePrompt = "What is your bean's name"_cp;
constexpr std::string_view kColourPrompt = "What colour is your bean"_cp;
constexpr std::string_view kQuitAnswers[] = {"QUIT", "EXIT"};

constexpr std::string_view kBeanFace = "☻"_cp;
constexpr std::string_view kBeanArrow = " <- "_cp;
constexpr std::string_view kHarryArrow = "Dudor iri Ruda Vevaze -> "_cp;
constexpr std::string_view kHarryFace = "§"_cp;
constexpr Piece kHeading{15, 20, "Randomly Generated Hitpoints/Superpowers"_cp};
constexpr std::string_view kHas = " has"_cp;
constexpr std::string_view kHarryHas = "Harry has"_cp;
constexpr std::string_view kHitPoints = "hit points."_cp;
constexpr std::string_view kPowerLineStart = " has "_cp;
constexpr std::string_view kPowerLineEnd = "."_cp;

// Offsets of the codes that change the first roll, and the values they force.
constexpr int kColourNameOffset = -7;
constexpr std::int16_t kShortNameRoll = -9;
constexpr std::int16_t kMosskinRoll = 90;
constexpr int kBeanBase = 10;
constexpr int kHarryBase = 12;
constexpr std::int16_t kKvasHitPoints = 100;

// The names come from the superpower table, so each is typed once.
std::string superpowerLine(int powerIndex) {
  std::string line(kPowerLineStart);
  line += kSuperpowers[static_cast<std::size_t>(powerIndex)].name;
  line += kPowerLineEnd;
  return line;
}

void askName(Game& game) {
  Console& con = game.console;
  con.setColour(kBrightWhite);
  con.moveCursor(10, 5);
  game.state.beanName = con.readLine(kNamePrompt, true);
  const std::string answer = upperCase(game.state.beanName);
  for (const std::string_view quit : kQuitAnswers)
    if (answer == quit) con.endProgram();
  game.state.beanName.resize(std::min(game.state.beanName.size(), kNameLength));
}

void askColour(Game& game) {
  game.console.moveCursor(11, 5);
  game.state.beanColour = game.console.readLine(kColourPrompt, true);
}

void showLineUp(Game& game) {
  Console& con = game.console;
  setBeanColour(game);
  con.moveCursor(13, 16);
  con.printText(kBeanFace);
  con.setColour(kBrightWhite);
  con.printText(kBeanArrow);
  con.printLine(game.state.beanName);
  con.moveCursor(13, 36);
  con.printText(kHarryArrow);
  con.setColour(kSpleenColour);
  con.printLine(kHarryFace);
}

// The first roll with the codes that bend it, tested in this order.
void rollFirst(Game& game) {
  GameState& s = game.state;
  rollDie(game);
  if (colourEqualsName(s)) s.roll = static_cast<std::int16_t>(s.roll + kColourNameOffset);
  if (hasShortName(s)) s.roll = kShortNameRoll;
  if (matchesCode(s, kMosskinCode)) s.roll = kMosskinRoll;
}

// Behind the fighter's name: " 15 hit points." in number form.
void showHitPoints(Console& con, std::int16_t hitPoints) {
  con.printNumber(hitPoints, false);
  con.printLine(kHitPoints);
}

void rollFighters(Game& game) {
  GameState& s = game.state;
  s.beanHitPoints = static_cast<std::int16_t>(s.roll + kBeanBase);
  game.console.printText(s.beanName);
  game.console.printText(kHas);
  showHitPoints(game.console, s.beanHitPoints);
  game.console.moveCursor(18, 5);
  rollDie(game);
  s.harryHitPoints = static_cast<std::int16_t>(s.roll + kHarryBase);
  game.console.printText(kHarryHas);
  showHitPoints(game.console, s.harryHitPoints);
}

void rollSuperpower(Game& game) {
  GameState& s = game.state;
  rollDie(game);
  s.powerIndex = s.roll;
  if (hasSugarlipsPrefix(s)) s.powerIndex = 0;
  game.console.setColour(kBrightWhite);
  game.console.moveCursor(20, 5);
  game.console.printText(s.beanName);
  game.console.printLine(superpowerLine(s.powerIndex));
}

}  // namespace

void createBean(Game& game) {
  GameState& s = game.state;
  askName(game);
  askColour(game);
  showLineUp(game);
  game.console.setColour(kYellow);
  drawPiece(game, kHeading);
  game.console.setColour(kBrightWhite);
  game.console.moveCursor(17, 5);
  rollFirst(game);
  // The two show codes hand the rest of the game over to their show.
  if (matchesCode(s, kRiddleCode)) {
    riddleMarathon(game);
    return;
  }
  if (matchesCode(s, kGalleryCode)) {
    superpowerGallery(game);
    return;
  }
  rollFighters(game);
  rollSuperpower(game);
  if (matchesCode(s, kKvasCode)) {
    s.beanHitPoints = kKvasHitPoints;
    s.harryHitPoints = kKvasHitPoints;
  }
  game.console.waitKey();
}

}  // namespace gourd
