// The soak's player: what it answers at each prompt and which keys it
// presses, chosen at random but always valid, the hidden codes among them.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/key.h"

namespace gourd::soak {

// How a game is meant to end.
enum class Finish { duel, hiddenMode };

struct Plan {
  std::string name;    // UTF-8, as typed
  std::string colour;  // UTF-8, as typed
  Finish finish = Finish::duel;
  std::string what;  // for the report of a failed game
};

class Player {
 public:
  explicit Player(std::uint64_t seed) : random_(seed) {}

  Plan plan();
  std::string throwAnswer();
  std::string quitAnswer();
  // The keys that type `utf8` and Enter, with some editing on the way that
  // leaves exactly that text.
  std::vector<Key> typing(const std::string& utf8);
  Key anyKey();
  // Seconds the player takes before a key.
  double thinkingTime();
  double startTimeOfDay();

 private:
  std::string ordinaryName();
  template <typename Table>
  const auto& pick(const Table& table) {
    return table[std::uniform_int_distribution<std::size_t>(0, table.size() - 1)(random_)];
  }
  bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

  std::mt19937_64 random_;
};

}  // namespace gourd::soak
