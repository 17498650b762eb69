// The server's log: one line an event, from any thread, each after its UTC
// time. Lines are queued and written by a thread of the log's own, so that
// an output that does not drain (a full pipe, a stalled terminal) never
// holds up a game or the accepting thread: what does not fit the queue is
// dropped and counted, and the count is said once the output takes lines
// again. Bytes from outside (a page, a request, a file name) go in only
// through loggedText().
#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace gourd::web {

// Why the server turned something away.
enum class Refusal { full, origin, host, rate, pending, badMessage };
inline constexpr std::size_t kRefusalKinds = 6;
// The word each refusal has in the log and in the metrics.
std::string_view refusalName(Refusal reason);

// `text` as it may go in a log line: in single quotes as the program quotes
// a file's name, every byte outside printable ASCII as \xNN too, and cut
// after kMostQuotedBytes.
std::string loggedText(std::string_view text);
inline constexpr std::size_t kMostQuotedBytes = 256;

// The time `seconds` since the epoch as the log writes it:
// 2026-12-26T01:50:00.123Z.
std::string utcStamp(double seconds);

class ServerLog {
 public:
  // Queued and not yet written, at most; past it lines are dropped.
  static constexpr std::size_t kMostQueuedBytes = 1 << 20;
  // How long the log waits at its end for a stalled output to take what is
  // queued.
  static constexpr double kDrainSeconds = 2;

  // A log that writes nothing (and still counts refusals).
  ServerLog() = default;
  // A log written to the descriptor `fd` (not closed by the log).
  explicit ServerLog(int fd);
  ~ServerLog();
  ServerLog(const ServerLog&) = delete;
  ServerLog& operator=(const ServerLog&) = delete;

  // A line in the server's own words (outside bytes only through loggedText();
  // a control byte that comes in anyway is written as ?).
  void line(std::string_view text);
  // Something refused, by `who` (an address, or "game N"), with what was
  // wrong with it.
  void refused(Refusal reason, std::string_view who, std::string_view detail);
  // Game `game`'s recording could not be written whole, and why.
  void recordingFailed(std::uint64_t game, std::string_view why);

  std::uint64_t dropped() const { return dropped_.load(); }
  std::uint64_t refusals(Refusal reason) const { return refusals_[static_cast<std::size_t>(reason)].load(); }
  std::uint64_t recordingsFailed() const { return recordingsFailed_.load(); }

 private:
  void writeAll();
  // Writes `text` (whole lines) as the output takes it; the lines it could
  // not write are counted as dropped.
  void writeOut(std::string_view text);
  bool waitWritable();

  int fd_ = -1;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::string queued_;
  bool closing_ = false;
  std::uint64_t unsaid_ = 0;  // dropped lines not yet said in the log
  double drainUntil_ = 0;     // the steady clock's seconds, once closing
  std::atomic<std::uint64_t> dropped_{0};
  std::array<std::atomic<std::uint64_t>, kRefusalKinds> refusals_{};
  std::atomic<std::uint64_t> recordingsFailed_{0};
  std::thread writer_;
};

}  // namespace gourd::web
