// The keyboard on a pipe: the 15-key buffer while the game draws, bursts
// while it reads, and the wait for the rest of an escape sequence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "frontends/terminal/keyboard.h"

namespace gourd::terminal {
namespace {

using namespace std::chrono_literals;

class KeyboardOnAPipe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(pipe(input_), 0);
    ASSERT_EQ(pipe(wake_), 0);
  }
  void TearDown() override {
    for (const int fd : {input_[0], input_[1], wake_[0], wake_[1]}) close(fd);
  }
  void type(const std::string& bytes) {
    ASSERT_EQ(write(input_[1], bytes.data(), bytes.size()), ssize_t(bytes.size()));
  }
  int drain() {
    int count = 0;
    while (keys_.next()) ++count;
    return count;
  }
  Keyboard::News pump(Keyboard& keyboard, std::chrono::steady_clock::duration timeout,
                      live::KeyQueue::Overflow overflow = live::KeyQueue::Overflow::drop) {
    keys_.setOverflow(overflow);
    return keyboard.pump(timeout, keys_);
  }

  int input_[2] = {-1, -1};
  int wake_[2] = {-1, -1};
  live::KeyQueue keys_;
};

TEST_F(KeyboardOnAPipe, WhileTheGameDrawsTheSixteenthKeyIsLostWithABeep) {
  Keyboard keyboard(input_[0], wake_[0]);
  type(std::string(20, 'k'));
  const Keyboard::News news = pump(keyboard, 0ms);
  EXPECT_EQ(news.beeps, 5);
  EXPECT_EQ(drain(), 15);
}

TEST_F(KeyboardOnAPipe, WhileTheGameReadsKeysAPasteArrivesWhole) {
  Keyboard keyboard(input_[0], wake_[0]);
  const std::string pasted = "a long line of pasted text, forty chars";
  type(pasted);
  const Keyboard::News news = pump(keyboard, 0ms, live::KeyQueue::Overflow::wait);
  EXPECT_EQ(news.beeps, 0);
  std::string got;
  while (const auto key = keys_.next()) got += static_cast<char>(key->code);
  EXPECT_EQ(got, pasted);
}

TEST_F(KeyboardOnAPipe, ALoneEscIsTheEscKeyOnceNothingFollows) {
  Keyboard keyboard(input_[0], wake_[0]);
  type("\x1b");
  pump(keyboard, 0ms);
  EXPECT_FALSE(keys_.next()) << "the rest of a sequence may still come";
  // Waiting longer than the escape wait, with nothing more typed.
  for (int i = 0; i < 100; ++i) {
    pump(keyboard, 2 * Keyboard::kEscapeWait);
    if (const auto key = keys_.next()) {
      EXPECT_EQ(key->kind, Key::Kind::escape);
      return;
    }
  }
  FAIL() << "no Esc key";
}

TEST_F(KeyboardOnAPipe, ReportsCtrlZRefusalsAndAClosedTerminal) {
  Keyboard keyboard(input_[0], wake_[0]);
  type("\x1a\xe2\x82\xac");
  Keyboard::News news = pump(keyboard, 0ms);
  EXPECT_TRUE(news.suspend);
  EXPECT_EQ(news.beeps, 1);
  EXPECT_EQ(drain(), 0);
  close(input_[1]);
  input_[1] = -1;
  news = pump(keyboard, 1s);
  EXPECT_TRUE(news.hangUp);
}

// A descriptor that is no longer open is a terminal gone too, not a reason
// to poll again at once for ever.
TEST_F(KeyboardOnAPipe, AnInputNoLongerOpenIsAHangUp) {
  Keyboard keyboard(input_[0], wake_[0]);
  close(input_[0]);
  input_[0] = -1;
  EXPECT_TRUE(pump(keyboard, 1s).hangUp);
}

TEST_F(KeyboardOnAPipe, ASignalsWakeUpEndsTheWait) {
  Keyboard keyboard(input_[0], wake_[0]);
  ASSERT_EQ(write(wake_[1], "!", 1), 1);
  const auto start = std::chrono::steady_clock::now();
  pump(keyboard, std::chrono::hours(1));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(1));
}

}  // namespace
}  // namespace gourd::terminal
