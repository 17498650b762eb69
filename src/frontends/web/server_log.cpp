// Formatting the log's lines and writing them off the serving threads.
#include "frontends/web/server_log.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>

#include "core/printable.h"

namespace gourd::web {

namespace {

constexpr std::array<std::string_view, kRefusalKinds> kRefusalNames = {"full", "origin",  "host",
                                                                       "rate", "pending", "bad-message"};
// How often a log waiting for its output looks whether it is closing.
constexpr int kPollMilliseconds = 100;

double steadySeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double wallSeconds() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::uint64_t linesIn(std::string_view text) { return static_cast<std::uint64_t>(std::ranges::count(text, '\n')); }

// The longest run of whole lines from the start of `text` that one write
// of at most PIPE_BUF bytes takes at once (a pipe takes that much whole or
// not at all); a longer single line, whole.
std::string_view nextChunk(std::string_view text) {
  const std::size_t end = text.substr(0, PIPE_BUF).rfind('\n');
  if (end != std::string_view::npos) return text.substr(0, end + 1);
  return text.substr(0, text.find('\n') + 1);
}

std::string droppedNote(std::uint64_t lines) {
  return utcStamp(wallSeconds()) + " log: " + std::to_string(lines) + (lines == 1 ? " line" : " lines") +
         " could not be written and went unsaid\n";
}

}  // namespace

std::string_view refusalName(Refusal reason) { return kRefusalNames[static_cast<std::size_t>(reason)]; }

std::string loggedText(std::string_view text) {
  std::string out = asciiInQuotes(text.substr(0, kMostQuotedBytes));
  if (text.size() > kMostQuotedBytes) out += "...";
  return out;
}

std::string utcStamp(double seconds) {
  auto whole = static_cast<std::time_t>(std::floor(seconds));
  int millis = static_cast<int>(std::floor((seconds - static_cast<double>(whole)) * 1000));
  millis = std::clamp(millis, 0, 999);
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char text[40];
  const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", millis);
  return text;
}

ServerLog::ServerLog(int fd) : fd_(fd), writer_([this] { writeAll(); }) {}

ServerLog::~ServerLog() {
  if (!writer_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
    drainUntil_ = steadySeconds() + kDrainSeconds;
    if (unsaid_ > 0) queued_ += droppedNote(unsaid_);
    unsaid_ = 0;
  }
  wake_.notify_one();
  writer_.join();
}

void ServerLog::line(std::string_view text) {
  if (fd_ < 0) return;
  std::string entry = utcStamp(wallSeconds());
  entry += ' ';
  // Should outside bytes come in unquoted after all, they still make one
  // line that moves no terminal.
  entry += asciiPrintable(text);
  entry += '\n';
  {
    const std::lock_guard lock(mutex_);
    if (queued_.size() + entry.size() > kMostQueuedBytes) {
      ++dropped_;
      ++unsaid_;
      return;
    }
    if (unsaid_ > 0) queued_ += droppedNote(unsaid_);
    unsaid_ = 0;
    queued_ += entry;
  }
  wake_.notify_one();
}

void ServerLog::refused(Refusal reason, std::string_view who, std::string_view detail) {
  ++refusals_[static_cast<std::size_t>(reason)];
  std::string text = "refused (" + std::string(refusalName(reason)) + ") " + std::string(who);
  if (!detail.empty()) text += ": " + std::string(detail);
  line(text);
}

void ServerLog::recordingFailed(std::uint64_t game, std::string_view why) {
  ++recordingsFailed_;
  line("game " + std::to_string(game) + ": recording failed: " + std::string(why));
}

void ServerLog::writeAll() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return closing_ || !queued_.empty(); });
    if (queued_.empty()) return;
    std::string batch;
    batch.swap(queued_);
    lock.unlock();
    writeOut(batch);
    lock.lock();
  }
}

void ServerLog::writeOut(std::string_view text) {
  while (!text.empty()) {
    const std::string_view chunk = nextChunk(text);
    if (!waitWritable()) {
      const std::lock_guard lock(mutex_);
      dropped_ += linesIn(text);
      if (!closing_) unsaid_ += linesIn(text);
      return;
    }
    const ssize_t written = ::write(fd_, chunk.data(), chunk.size());
    if (written >= 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (errno != EINTR && errno != EAGAIN) {
      // A full disk, say: these lines are lost, later ones may go.
      const std::lock_guard lock(mutex_);
      dropped_ += linesIn(chunk);
      unsaid_ += linesIn(chunk);
      text.remove_prefix(chunk.size());
    }
  }
}

// Only a descriptor that takes bytes now is written to, so that the writer
// never blocks past its end; false when it never will (its reader gone) or
// the log is closing and the time to drain is over.
bool ServerLog::waitWritable() {
  for (;;) {
    pollfd watched{fd_, POLLOUT, 0};
    const int ready = ::poll(&watched, 1, kPollMilliseconds);
    if (ready > 0) return (watched.revents & POLLOUT) != 0 && (watched.revents & (POLLERR | POLLNVAL)) == 0;
    if (ready < 0 && errno != EINTR) return false;
    const std::lock_guard lock(mutex_);
    if (closing_ && steadySeconds() > drainUntil_) return false;
  }
}

}  // namespace gourd::web
