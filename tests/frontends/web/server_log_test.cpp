// The server's log: every line after its UTC time, one event a line, bytes
// from outside escaped; an output that does not drain never holds up the
// caller, what cannot be written is dropped, counted and said once the
// output drains again, and the log ends in bounded time however stalled.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/web/server_log.h"
#include "log_pipe.h"
#include "support/eventually.h"

namespace gourd::web {
namespace {

using testkit::LogPipe;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Reads the pipe until `done` holds for what was read.
std::string readUntil(LogPipe& pipe, const std::function<bool(const std::string&)>& done) {
  std::string read;
  testkit::eventually([&] {
    read += pipe.readNow();
    return done(read);
  });
  return read;
}

struct QuotedCase {
  std::string text;
  std::string shown;
};

TEST(LogQuoting, EscapesEveryByteThatIsNotPrintableAscii) {
  for (const QuotedCase& c : std::vector<QuotedCase>{
           {"http://evil.example:8080", R"('http://evil.example:8080')"},
           {"", R"('')"},
           {"a\nb\r\x1b[2J", R"('a\x0ab\x0d\x1b[2J')"},
           {"say 'hi' \\o/", R"('say \x27hi\x27 \x5co/')"},
           {"Zo\xc3\xab", R"('Zo\xc3\xab')"},
           {std::string("\0\x7f", 2), R"('\x00\x7f')"},
       })
    EXPECT_EQ(loggedText(c.text), c.shown);
  const std::string longText(kMostQuotedBytes + 10, 'a');
  EXPECT_EQ(loggedText(longText), "'" + std::string(kMostQuotedBytes, 'a') + "'...");
}

TEST(LogStamp, IsTheUtcTimeToTheMillisecond) {
  for (const auto& [seconds, stamp] : std::vector<std::pair<double, std::string>>{
           {0, "1970-01-01T00:00:00.000Z"},
           {951782400.25, "2000-02-29T00:00:00.250Z"},
           {1798248599.9999, "2026-12-26T01:29:59.999Z"},
       })
    EXPECT_EQ(utcStamp(seconds), stamp) << seconds;
}

TEST(Log, WritesOneStampedLineAnEvent) {
  LogPipe pipe;
  {
    ServerLog log(pipe.output());
    log.line("game 1 from 127.0.0.1:4000 started (1 playing)");
    log.refused(Refusal::origin, "127.0.0.1:4001", "Origin " + loggedText("http://evil.example\n"));
    log.refused(Refusal::full, "127.0.0.1:4002", "");
    log.recordingFailed(3, "no space left");
    log.line("a control\nor\x1b[2J two");
    EXPECT_EQ(log.refusals(Refusal::origin), 1u);
    EXPECT_EQ(log.refusals(Refusal::pending), 0u);
    EXPECT_EQ(log.recordingsFailed(), 1u);
  }
  const std::vector<std::string> lines = linesOf(pipe.readNow());
  const std::vector<std::string> events = {
      "game 1 from 127.0.0.1:4000 started (1 playing)",
      R"(refused (origin) 127.0.0.1:4001: Origin 'http://evil.example\x0a')",
      "refused (full) 127.0.0.1:4002",
      "game 3: recording failed: no space left",
      R"(a control\x0aor\x1b[2J two)",
  };
  ASSERT_EQ(lines.size(), events.size());
  const std::regex stamp(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z )");
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::smatch found;
    ASSERT_TRUE(std::regex_search(lines[i], found, stamp, std::regex_constants::match_continuous)) << lines[i];
    EXPECT_EQ(lines[i].substr(found.length()), events[i]);
  }
}

TEST(Log, AStalledOutputDropsWhatDoesNotFitAndSaysHowManyOnceItDrains) {
  LogPipe pipe;
  pipe.fill();
  ServerLog log(pipe.output());
  const std::string text(100, 'x');
  // Far more than the queue holds: every call returns, the excess dropped.
  const std::size_t lines = 2 * ServerLog::kMostQueuedBytes / text.size();
  for (std::size_t i = 0; i < lines; ++i) log.line(text);
  EXPECT_GT(log.dropped(), 0u);
  EXPECT_LT(log.dropped(), lines);

  const std::uint64_t dropped = log.dropped();
  const auto kept = static_cast<std::ptrdiff_t>(lines - dropped);
  std::string read = readUntil(pipe, [&](const std::string& r) { return std::ranges::count(r, 'x') >= kept * 100; });
  log.line("after the stall");
  read += readUntil(pipe, [](const std::string& r) { return r.find("after the stall") != std::string::npos; });
  // Each time a line finds room again, the lines dropped before it are
  // said: once if the writer was stalled all along, more often if it took
  // its first lines late. Together the notes count every dropped line, and
  // all come before what was logged after the stall.
  const std::regex note(R"(log: (\d+) lines? could not be written and went unsaid\n)");
  std::uint64_t said = 0;
  std::size_t lastNote = 0;
  for (auto m = std::sregex_iterator(read.begin(), read.end(), note); m != std::sregex_iterator(); ++m) {
    said += std::stoull((*m)[1].str());
    lastNote = static_cast<std::size_t>(m->position());
  }
  EXPECT_EQ(said, dropped) << read.substr(read.size() > 300 ? read.size() - 300 : 0);
  EXPECT_LT(lastNote, read.find("after the stall"));
}

TEST(Log, EndsInBoundedTimeWhenItsOutputNeverDrains) {
  LogPipe pipe;
  pipe.fill();
  std::uint64_t dropped = 0;
  {
    ServerLog log(pipe.output());
    for (int i = 0; i < 10; ++i) log.line("unread");
    dropped = log.dropped();
  }  // returns after the time to drain at most
  EXPECT_EQ(dropped, 0u) << "queued, not dropped, while it may still be written";
}

}  // namespace
}  // namespace gourd::web
