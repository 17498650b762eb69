// The keyboard buffer's overflow policy: while the game draws the sixteenth
// key is lost; while it reads keys a burst waits its turn, but only up to a
// bound, so that a flood of input is never held without end.
#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string>

#include "frontends/live/key_queue.h"

namespace gourd::live {
namespace {

struct OverflowCase {
  const char* name;
  KeyQueue::Overflow overflow;
  std::size_t offered;
  std::size_t kept;  // keys taken back out, in order
};

void PrintTo(const OverflowCase& c, std::ostream* os) { *os << c.name; }

class Overflow : public ::testing::TestWithParam<OverflowCase> {};

TEST_P(Overflow, KeepsTheFirstKeysAndRefusesTheRest) {
  const OverflowCase& c = GetParam();
  KeyQueue queue;
  queue.setOverflow(c.overflow);
  std::size_t refused = 0;
  for (std::size_t i = 0; i < c.offered; ++i)
    if (!queue.offer(Key::character(static_cast<std::uint8_t>('a' + i % 26)))) ++refused;
  EXPECT_EQ(refused, c.offered - c.kept);
  for (std::size_t i = 0; i < c.kept; ++i) {
    const auto key = queue.next();
    ASSERT_TRUE(key) << "key " << i;
    EXPECT_EQ(key->code, 'a' + i % 26) << "key " << i;
  }
  EXPECT_FALSE(queue.next());
}

INSTANTIATE_TEST_SUITE_P(
    Policies, Overflow,
    ::testing::Values(OverflowCase{"drawing_fifteen_fit", KeyQueue::Overflow::drop, 15, 15},
                      OverflowCase{"drawing_the_sixteenth_is_lost", KeyQueue::Overflow::drop, 40, 15},
                      OverflowCase{"reading_a_burst_waits", KeyQueue::Overflow::wait, 1000, 1000},
                      OverflowCase{"reading_a_flood_is_cut", KeyQueue::Overflow::wait,
                                   15 + KeyQueue::kMostWaiting + 500, 15 + KeyQueue::kMostWaiting}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace gourd::live
