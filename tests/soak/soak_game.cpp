// The soak's platform: a virtual clock, the player's keys, and the checks.
#include "soak_game.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "core/console.h"
#include "core/platform.h"
#include "core/program_end.h"
#include "game/flow/game_flow.h"
#include "soak_player.h"

namespace gourd::soak {

namespace {

// A game that waits this often without ending is taken to be stuck.
constexpr int kMaxWaits = 20000;
// Seconds added to the virtual clock for each key the game reads: "Rock" typed straight through is
// five keys with Enter, so it takes 0.6 s.
constexpr double kTypingSeconds = 0.12;

// Thrown by a check to stop a game at its first fault.
struct Stop {};

// The console asks this object for time and keys as its Platform and shows it screens as its
// observer. beginWait checks the screen and fills keys_ with the whole answer, and nextKey then
// hands that out one key at a time. A check that fails leaves through fail(), which unwinds the
// running game back to playOneGame.
class SoakPlatform : public Platform, public ConsoleObserver {
 public:
  SoakPlatform(Player& player, double startTimeOfDay) : player_(player), startTimeOfDay_(startTimeOfDay) {}

  // Must be called before the game runs, because the checks and the throw prompt read through
  // state_ without testing it for null. The state has to outlive this object's use of it.
  void watch(const GameState& state) { state_ = &state; }
  GameReport& report() { return report_; }
  bool finished() const { return finished_; }
  // The first fault recorded stays, and the throw means that code after a failed check can rely on
  // the condition it tested.
  [[noreturn]] void fail(std::string why) {
    if (report_.fault.empty()) report_.fault = std::move(why);
    throw Stop{};
  }

  double startTimeOfDay() override { return startTimeOfDay_; }
  double elapsed() override { return elapsed_; }
  // Nothing sleeps: the clock jumps to the time asked for and never runs backwards. At 5.0 s, a
  // wait until 8.0 gives 8.0, while a wait until 3.0 leaves 5.0.
  void waitUntil(double seconds, const Screen&) override { elapsed_ = std::max(elapsed_, seconds); }
  void queueTone(double, double, double) override {}
  void stopSound() override {}
  void beep() override {}
  void tone(double, double, double) override { ++report_.tones; }
  void music(double, std::string_view) override { ++report_.tunes; }

  void drew(const Screen& screen, int) override {
    if (screen.cursorRow() < 1 || screen.cursorRow() > Screen::kRows) fail("a drawing left the cursor off the screen");
  }

  void screen(std::string_view at, double, const Screen& screen) override {
    if (at != "clearScreen") return;
    checkScreen(screen);
    // A copy, since the console goes on drawing. Each clear replaces it, so at the next name
    // prompt it still holds the picture that checkEnding has to judge.
    lastCleared_ = screen;
  }

  void beginWait(const Screen& screen, WaitKind kind) override {
    // The count goes up before the test, so wait 20000 still passes and wait 20001 ends the game.
    if (++waits_ > kMaxWaits) fail("no end after " + std::to_string(kMaxWaits) + " waits");
    elapsed_ += player_.thinkingTime();
    checkScreen(screen);
    if (kind == WaitKind::line) {
      // The answer is chosen here, once per line, and replaces whatever keys an earlier wait left
      // unread.
      answerPrompt(screen);
    } else {
      keys_.assign(1, player_.anyKey());
    }
  }

  Key nextKey(const Screen& screen, WaitKind) override {
    // Each typed answer ends in Enter, so an empty queue means that the game read on past it. The
    // test also keeps front() and pop_front() below from running on an empty deque, which is
    // undefined.
    if (keys_.empty())
      fail("the game read more keys than the answer had, at: " + textAt(screen, screen.cursorRow(), 1, 80));
    elapsed_ += kTypingSeconds;
    const Key key = keys_.front();
    keys_.pop_front();
    return key;
  }

 private:
  HitPoints stateHitPoints() const { return {state_->beanHitPoints, state_->harryHitPoints}; }

  void checkScreen(const Screen& screen) {
    if (const auto fault = screenFault(screen)) fail(*fault);
    if (!isBattleScreen(screen)) return;
    // The hit points are read only after the frame has passed, so a damaged drawing is reported as
    // such and not as a wrong number.
    if (const auto fault = battleFrameFault(screen)) fail(*fault);
    const auto shown = shownHitPoints(screen);
    if (!shown) fail("the battle screen's hit points do not read as numbers");
    // The battle screen is drawn before the turn's attack: it may show the
    // values from the throw or those after the attack, but no others.
    const bool fresh = report_.turns == 0;
    // If the throw was made at 10 and 10 and the attack left 10 and 7, the screen may show either
    // pair, but 10 and 8 is a fault. Before the first throw hitPointsAtThrow_ is still 0 and 0,
    // which is why fresh rules it out.
    if (*shown == stateHitPoints() || (!fresh && *shown == hitPointsAtThrow_)) return;
    fail("the battle screen shows " + std::to_string(shown->bean) + " and " + std::to_string(shown->harry) +
         " hit points, the game has " + std::to_string(state_->beanHitPoints) + " and " +
         std::to_string(state_->harryHitPoints));
  }

  // The prompt is recognised by the text on the cursor's row, so a change of wording or position
  // in the game must be followed here. The colour answer relies on the name prompt having drawn
  // plan_ first.
  void answerPrompt(const Screen& screen) {
    const int row = screen.cursorRow();
    if (rowContains(screen, row, "What is your bean's name? ")) return answerName(screen);
    if (rowContains(screen, row, "What colour is your bean? ")) return type(plan_.colour);
    if (row == 9 && textAt(screen, 9, 3, 14) == "What'll it be?") {
      ++report_.turns;
      // Taken before the answer's keys are handed out, so these are the values from before this
      // throw can change anything.
      hitPointsAtThrow_ = stateHitPoints();
      return type(player_.throwAnswer());
    }
    fail("a line input at an unknown prompt: " + textAt(screen, row, 1, 80));
  }

  void answerName(const Screen& screen) {
    if (!showsTitle(screen)) fail("the name prompt without the title screen");
    // The first name prompt starts the game and draws the plan. The second means that the game is
    // over and the title is back, so the ending is checked and the answer is one that quits.
    if (namePrompts_++ == 0) {
      plan_ = player_.plan();
      report_.plan = plan_.what + " (\"" + plan_.name + "\", \"" + plan_.colour + "\")";
      return type(plan_.name);
    }
    checkEnding();
    // Set only after checkEnding has passed, so that playOneGame can tell quitting at this prompt
    // from a program that ended too early.
    finished_ = true;
    type(player_.quitAnswer());
  }

  // What the screen showed before the next title cleared it.
  void checkEnding() {
    if (!lastCleared_) fail("the next title came without clearing the screen");
    const Screen& last = *lastCleared_;
    if (plan_.finish == Finish::hiddenMode) {
      if (report_.turns != 0) fail("a hidden mode played turns");
      if (!isBattleScreen(last) || !asksToContinue(last)) fail("a hidden mode did not end on the battle screen");
      if (stateHitPoints() != HitPoints{0, 0}) fail("a hidden mode left hit points");
      report_.result = Result::hiddenMode;
      return;
    }
    if (report_.turns == 0) fail("a duel without turns");
    // Harry is tested first, so if both are down, say at 0 and -2, a win is expected.
    const Ending expected = state_->harryHitPoints < 1  ? Ending::win
                            : state_->beanHitPoints < 1 ? Ending::lose
                                                        : Ending::none;
    if (expected == Ending::none) fail("the duel ended with both fighters standing");
    if (endingShown(last) != expected)
      fail(expected == Ending::win ? "Harry fell but the win screen did not show"
                                   : "the bean fell but the lose screen did not show");
    report_.result = expected == Ending::win ? Result::win : Result::lose;
  }

  void type(const std::string& utf8) {
    const std::vector<Key> keys = player_.typing(utf8);
    keys_.assign(keys.begin(), keys.end());
  }

  Player& player_;
  const GameState* state_ = nullptr;
  double startTimeOfDay_;
  double elapsed_ = 0;
  GameReport report_;
  Plan plan_;
  std::deque<Key> keys_;
  std::optional<Screen> lastCleared_;
  HitPoints hitPointsAtThrow_;
  int waits_ = 0;
  int namePrompts_ = 0;
  bool finished_ = false;
};

}  // namespace

GameReport playOneGame(std::uint64_t seed) {
  Player player(seed);
  // This is the first draw from the player's random engine. The order of the draws decides what a
  // seed plays, so adding or moving one changes the game behind each seed.
  const double start = player.startTimeOfDay();
  SoakPlatform platform(player, start);
  Console console(platform);
  console.setObserver(&platform);
  Game game{console, {}};
  platform.watch(game.state);
  try {
    runGame(game);
  } catch (const Stop&) {
  } catch (const ProgramEnd& end) {
    // A fatal end is reported whenever it comes, even after the quit answer. After that an early
    // end is told from a wrong exit status, which only matters once the game was finished.
    if (end.status == kExitFatal) {
      platform.report().fault = "a fatal error: " + end.reason;
    } else if (!platform.finished()) {
      platform.report().fault = "the program ended before the next title, status " + std::to_string(end.status);
    } else if (end.status != kExitQuit) {
      platform.report().fault = "quitting gave exit status " + std::to_string(end.status);
    }
  }
  GameReport report = platform.report();
  // checkEnding may already have stored a win before quitting went wrong, so a fault overrides the
  // result.
  if (!report.fault.empty()) report.result = Result::failed;
  report.startTime = start;
  report.seconds = platform.elapsed();
  return report;
}

}  // namespace gourd::soak
