// `--serve`'s arguments: the address with its default host, each limit in
// its range, and one sentence for what makes no sense.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontends/web/serve_options.h"

namespace gourd::web {
namespace {

struct ArgumentsCase {
  const char* name;
  std::vector<std::string_view> arguments;
  bool valid;
  std::string host;
  std::string port;
  std::size_t maxGames;
  std::string error;  // a part of it
};

void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class ServeArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ServeArguments, AreReadOrRefusedInOneSentence) {
  const ArgumentsCase& c = GetParam();
  std::string error;
  const auto options = parseServeArguments(c.arguments, error);
  ASSERT_EQ(options.has_value(), c.valid) << error;
  if (!c.valid) {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    return;
  }
  EXPECT_EQ(options->host, c.host);
  EXPECT_EQ(options->port, c.port);
  EXPECT_EQ(options->maxGames, c.maxGames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServeArguments,
    ::testing::Values(ArgumentsCase{"port_alone_listens_on_loopback", {"8080"}, true, "127.0.0.1", "8080", 64, ""},
                      ArgumentsCase{"host_and_port", {"0.0.0.0:80"}, true, "0.0.0.0", "80", 64, ""},
                      ArgumentsCase{"ipv6_in_brackets", {"[::1]:8080"}, true, "::1", "8080", 64, ""},
                      ArgumentsCase{"a_limit", {"8080", "--max-games", "500"}, true, "127.0.0.1", "8080", 500, ""},
                      ArgumentsCase{"no_address", {}, false, "", "", 0, "[HOST:]PORT"},
                      ArgumentsCase{"port_too_large", {"65536"}, false, "", "", 0, "[HOST:]PORT"},
                      ArgumentsCase{"port_not_a_number", {"localhost:http"}, false, "", "", 0, "[HOST:]PORT"},
                      ArgumentsCase{"empty_host", {":8080"}, false, "", "", 0, "[HOST:]PORT"},
                      ArgumentsCase{"unknown_flag", {"8080", "--max-fun", "1"}, false, "", "", 0, "unknown option"},
                      ArgumentsCase{"flag_without_value", {"8080", "--max-games"}, false, "", "", 0, "needs a value"},
                      ArgumentsCase{"limit_out_of_range", {"8080", "--max-games", "0"}, false, "", "", 0, "from 1 to"},
                      ArgumentsCase{
                          "limit_not_a_number", {"8080", "--idle-minutes", "soon"}, false, "", "", 0, "from 1 to"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServeArguments, MetricsIsAFlagThatTakesNoValue) {
  std::string error;
  const auto options = parseServeArguments({"8080", "--metrics", "--max-games", "3"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->metrics);
  EXPECT_EQ(options->maxGames, 3u);
  EXPECT_FALSE(parseServeArguments({"8080"}, error)->metrics);
}

}  // namespace
}  // namespace gourd::web
