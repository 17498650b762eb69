// The soak player's choices.
#include "soak_player.h"

#include <array>
#include <string_view>

#include "record/key_script.h"

namespace gourd::soak {

namespace {

using K = Key::Kind;

// The views point at string literals, which lets the table be constexpr; plan() copies them into
// strings of its own.
struct CodePlan {
  std::string_view name;
  std::string_view colour;
  Finish finish;
  std::string_view what;
};

// Answers that change the rolled values or replace the duel, in the cases
// a player may type them.
constexpr std::array<CodePlan, 16> kCodePlans = {{
    {"", "green", Finish::duel, "an empty name"},
    {"Bo", "blue", Finish::duel, "a short name"},
    {"x", "plaid", Finish::duel, "a one-letter name"},
    {"RED", "red", Finish::duel, "the colour equal to the name"},
    {"YELLOW", "Yellow", Finish::duel, "the colour equal to the name"},
    {"MOSSKIN", "GREEN", Finish::duel, "MOSSKIN"},
    {"mossKin", "green", Finish::duel, "MOSSKIN"},
    {"KVAS", "kvas", Finish::duel, "KVAS"},
    {"kvas", "KVAS", Finish::duel, "KVAS"},
    {"Odrablob", "brown", Finish::duel, "the ODRA prefix"},
    {"ODRA the Terrible", "magenta", Finish::duel, "the ODRA prefix"},
    {"VOLTZ", "RED", Finish::hiddenMode, "the superpower gallery"},
    {"voltz", "red", Finish::hiddenMode, "the superpower gallery"},
    {"Voltz", "Red", Finish::hiddenMode, "the superpower gallery"},
    {"j", "5", Finish::hiddenMode, "the riddle marathon"},
    {"J", "5", Finish::hiddenMode, "the riddle marathon"},
}};

// The entries vary in case, and one holds a blank. The empty one becomes a line with no text,
// which typing() has to allow for.
constexpr std::array<std::string_view, 14> kColours = {"red",   "Green", "BLUE",  "yellow", "cyan", "magenta",  "brown",
                                                       "white", "grey",  "black", "plaid",  "",     "Dark Red", "bleu"};

// "é" and "ñ" take two bytes each in UTF-8, so names also cover text whose byte count and letter
// count differ. "d " can put a blank inside a name or at its end.
constexpr std::array<std::string_view, 12> kSyllables = {"Bo", "ri", "Ka", "blob", "zu", "Mel",
                                                         "on", "é",  "ñ",  "Ru",   "d ", "ix"};

// Answers to the throw, P and S in either case and anything else for Rock.
constexpr std::array<std::string_view, 12> kThrows = {"p",     "P",        "s", "S", "r",    "R",
                                                      "paper", "Scissors", "x", "",  "rock", "  s"};

// Each entry must make the game end with kExitQuit, since playOneGame reports any other status as
// a fault.
constexpr std::array<std::string_view, 6> kQuits = {"quit", "QUIT", "Quit", "exit", "EXIT", "eXiT"};

constexpr std::array<Key, 12> kAnyKeys = {
    Key::character(' '),  Key::character('a'),   Key::character('Z'),  Key::character('1'),
    Key::named(K::enter), Key::named(K::escape), Key::named(K::tab),   Key::named(K::left),
    Key::named(K::home),  Key::named(K::del),    Key::named(K::other), Key::character(130),
};

// The player's texts hold no braces or line ends, so a key script types them.
std::vector<Key> keysOf(const std::string& utf8) {
  // The result is used below without asking whether the parse succeeded, so entries added to the
  // tables must stay plain text that the key script reads as it stands.
  const auto items = parseKeyScript(utf8);
  std::vector<Key> keys;
  for (const ScriptItem& item : items.value()) keys.push_back(item.key);
  return keys;
}

}  // namespace

// Joins two to six syllables, and the same one may come up again: "Bo", "ri", "ri" gives "Boriri".
// The longest name is "blob" six times, 24 letters.
std::string Player::ordinaryName() {
  std::string name;
  const int syllables = std::uniform_int_distribution<int>(2, 6)(random_);
  for (int i = 0; i < syllables; ++i) name += pick(kSyllables);
  return name;
}

Plan Player::plan() {
  // The other 45 percent is spread evenly over the 16 code plans, about 2.8 percent each. Five of
  // them are hidden modes, so about 14 games in 100 play no duel.
  if (chance(0.55)) return {ordinaryName(), std::string(pick(kColours)), Finish::duel, "an ordinary game"};
  const CodePlan& code = pick(kCodePlans);
  return {std::string(code.name), std::string(code.colour), code.finish, std::string(code.what)};
}

std::string Player::throwAnswer() { return std::string(pick(kThrows)); }
std::string Player::quitAnswer() { return std::string(pick(kQuits)); }
Key Player::anyKey() { return pick(kAnyKeys); }

// The mean is one second: most pauses are shorter, but now and then one lasts several seconds.
double Player::thinkingTime() { return std::exponential_distribution<double>(1.0)(random_); }
double Player::startTimeOfDay() { return std::uniform_real_distribution<double>(0.0, 86400.0)(random_); }

std::vector<Key> Player::typing(const std::string& utf8) {
  std::vector<Key> keys;
  // This start is independent of the slips below, so one answer can have both. It relies on Escape
  // emptying the line, or "oops" would stay in front of the answer.
  if (chance(0.2)) {
    // Typed something else first and erased it.
    keys = keysOf("oops");
    keys.push_back(Key::named(K::escape));
  }
  const std::vector<Key> text = keysOf(utf8);
  // The test for empty text comes first because end() - 1 and back() need at least one key. For
  // other texts this way is taken 20 times in 100, the Backspace way 16 (0.8 times 0.2) and
  // straight typing 64.
  if (!text.empty() && chance(0.2)) {
    // Typed the last character late: everything but it, Home, End, then it.
    keys.insert(keys.end(), text.begin(), text.end() - 1);
    // "Bo" is sent as B, Home, End, o. End has to undo Home, or the last letter would land at the
    // front.
    keys.push_back(Key::named(K::home));
    keys.push_back(Key::named(K::end));
    keys.push_back(text.back());
  } else if (chance(0.2)) {
    // A slip put right with Backspace.
    keys.insert(keys.end(), text.begin(), text.end());
    // The wrong letter goes in after the full text, so Backspace removes just that. With an empty
    // answer the line goes to "q" and back to nothing.
    keys.push_back(Key::character('q'));
    keys.push_back(Key::named(K::backspace));
  } else {
    keys.insert(keys.end(), text.begin(), text.end());
  }
  keys.push_back(Key::named(K::enter));
  return keys;
}

}  // namespace gourd::soak
