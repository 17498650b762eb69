// What a host sees of a running server: the health check and the metrics
// with the counts of games and refusals, the log's lines of them, and a log
// whose output does not drain holding up no game, no page and no stop.
#include <gtest/gtest.h>

#include <string>

#include "core/console.h"
#include "frontends/web/web_server.h"
#include "served.h"
#include "support/eventually.h"
#include "support/page_model.h"
#include "test_page.h"

namespace gourd::web {
namespace {

using testkit::eventually;
using testkit::Served;
using testkit::TestPage;

// A game that ends at the first key.
void untilAKey(Platform& platform, const GameLog&) {
  Console con(platform);
  con.waitKey();
}

struct CountsCase {
  const char* name;
  bool metrics;
  const char* target;
  int status;
  const char* contentType;
  const char* body;  // a part of it
};

void PrintTo(const CountsCase& c, std::ostream* os) { *os << c.name; }

class Counts : public Served, public ::testing::WithParamInterface<CountsCase> {};

TEST_P(Counts, AreServedWhereAsked) {
  const CountsCase& c = GetParam();
  ServeOptions options;
  options.limits.maxGames = 5;
  options.metrics = c.metrics;
  serve(options, untilAKey, Log::toPipe);
  const testkit::HttpAnswer answer = testkit::httpGet(port_, c.target);
  EXPECT_EQ(answer.status, c.status);
  if (c.status != 200) return;
  EXPECT_EQ(answer.contentType, c.contentType);
  EXPECT_NE(answer.body.find(c.body), std::string::npos) << answer.body;
}

INSTANTIATE_TEST_SUITE_P(Cases, Counts,
                         ::testing::Values(CountsCase{"health", false, "/healthz", 200, "application/json",
                                                      R"({"status":"ok","games":0,"capacity":5,"pending":1})"},
                                           CountsCase{"health_with_a_query", false, "/healthz?probe=1", 200,
                                                      "application/json", R"("capacity":5)"},
                                           CountsCase{"metrics", true, "/metrics", 200,
                                                      "text/plain; version=0.0.4; charset=utf-8",
                                                      "# TYPE gourd_feud_games gauge\ngourd_feud_games 0\n"},
                                           CountsCase{"no_metrics_unless_asked", false, "/metrics", 404, "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Served, CountsAndLogFollowGamesAndRefusals) {
  ServeOptions options;
  options.limits.maxGames = 1;
  options.metrics = true;
  serve(options, untilAKey, Log::toPipe);
  TestPage playing(port_);
  ASSERT_TRUE(playing.readUntil([](const PageModel& m) { return m.helloSeen(); }));
  ASSERT_TRUE(eventually([&] { return server_->games() == 1; }));
  EXPECT_NE(testkit::httpGet(port_, "/healthz").body.find(R"({"status":"full","games":1,"capacity":1,)"),
            std::string::npos);

  TestPage refused(port_);
  ASSERT_TRUE(refused.readToClose());
  EXPECT_FALSE(TestPage(port_, "http://evil.example'").connected());

  const std::string metrics = testkit::httpGet(port_, "/metrics").body;
  for (const char* sample :
       {"gourd_feud_games 1\n", "gourd_feud_games_capacity 1\n", "gourd_feud_games_started_total 1\n",
        "gourd_feud_refusals_total{reason=\"full\"} 1\n", "gourd_feud_refusals_total{reason=\"origin\"} 1\n",
        "gourd_feud_refusals_total{reason=\"rate\"} 0\n", "gourd_feud_log_lines_dropped_total 0\n"})
    EXPECT_NE(metrics.find(sample), std::string::npos) << sample << "in\n" << metrics;

  playing.send(keyMessage(Key::Kind::enter));
  ASSERT_TRUE(playing.readToClose());
  ASSERT_TRUE(eventually([&] { return logged().find("game 1 ended") != std::string::npos; }));
  for (const char* line : {"Z game 1 from 127.0.0.1:", "Z refused (full) 127.0.0.1:", "Z refused (origin) 127.0.0.1:",
                           ": Origin 'http://evil.example\\x27'\n", "s: game over, status 0\n"})
    EXPECT_NE(logged().find(line), std::string::npos) << line << " in\n" << logged();
}

TEST_F(Served, ALogThatDoesNotDrainHoldsUpNoGameAndNoStop) {
  pipe_.fill();
  ServeOptions options;
  options.metrics = true;
  serve(options, untilAKey, Log::toPipe);
  // Each game a line when it starts and one when it ends: far more than
  // the full pipe would take if the server waited for it.
  for (int i = 0; i < 20; ++i) {
    TestPage page(port_);
    ASSERT_TRUE(page.readUntil([](const PageModel& m) { return m.helloSeen(); })) << "game " << i;
    page.send(keyMessage(Key::Kind::enter));
    ASSERT_TRUE(page.readToClose()) << "game " << i;
  }
  EXPECT_EQ(testkit::httpGet(port_, "/").status, 200);
  EXPECT_NE(testkit::httpGet(port_, "/metrics").body.find("gourd_feud_games_started_total 20\n"), std::string::npos);
  server_->stop();
  thread_.join();
  server_.reset();
  log_.reset();  // returns once its time to drain is over
}

}  // namespace
}  // namespace gourd::web
