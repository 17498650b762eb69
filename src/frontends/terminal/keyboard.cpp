// Reading the terminal without blocking the game longer than it asks.
#include "frontends/terminal/keyboard.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "frontends/live/system_failure.h"

namespace gourd::terminal {

namespace {

using Clock = std::chrono::steady_clock;

// Input beyond this many bytes waits for the next pump; a sequence split between two reads is
// joined by the decoder.
constexpr std::size_t kReadSize = 256;

int milliseconds(Clock::duration d) {
  // A negative wait would make poll block without limit, so a deadline already past becomes 0.
  if (d <= Clock::duration::zero()) return 0;
  // Rounded up: 0.4 ms left waits 1 ms, where 0 would have the caller spin until the time is over.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(d).count());
}

}  // namespace

void Keyboard::take(std::vector<KeyEvent>& events, live::KeyQueue& keys, News& news) {
  for (const KeyEvent& e : events) {
    switch (e.type) {
      case KeyEvent::Type::key:
        // Noted before the offer, so a full queue cannot hide it.
        if (e.key.kind == Key::Kind::ctrlC) news.ctrlC = true;
        if (!keys.offer(e.key)) ++news.beeps;
        break;
      case KeyEvent::Type::refused: ++news.beeps; break;
      case KeyEvent::Type::suspend: news.suspend = true; break;
    }
  }
  events.clear();
}

Keyboard::News Keyboard::pump(Clock::duration timeout, live::KeyQueue& keys) {
  News news;
  std::vector<KeyEvent> events;
  Clock::time_point now = Clock::now();
  // With a sequence held for 20 ms, poll waits 30 ms at most.
  if (decoder_.pending()) timeout = std::min(timeout, lastByte_ + kEscapeWait - now);
  pollfd fds[2] = {{inFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
  const int ready = poll(fds, 2, milliseconds(timeout));
  // A signal that cuts the wait short is acted on by the caller.
  if (ready < 0 && errno != EINTR) throw live::SystemFailure("the keyboard could not be read", "poll");
  // A hang-up or error may come without POLLIN; the read then tells which it is.
  if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) != 0) {
    char bytes[kReadSize];
    const ssize_t n = read(inFd_, bytes, sizeof bytes);
    if (n > 0) {
      decoder_.feed(std::string_view(bytes, static_cast<std::size_t>(n)), events);
      lastByte_ = Clock::now();
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
      news.hangUp = true;
    }
  }
  now = Clock::now();
  // Bytes just fed have renewed `lastByte_`, so what they leave held gets the full wait.
  if (decoder_.pending() && now - lastByte_ >= kEscapeWait) decoder_.flush(events);
  take(events, keys, news);
  return news;
}

}  // namespace gourd::terminal
