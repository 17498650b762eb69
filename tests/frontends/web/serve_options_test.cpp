// `--serve`'s arguments: the address with its default host, each limit in
// its range, origins and names checked, and one sentence for what makes no
// sense; the descriptors a server needs; the Host names it answers to and
// the addresses it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/web/hosts.h"
#include "frontends/web/run_server.h"
#include "frontends/web/serve_options.h"

namespace gourd::web {
namespace {

// Checks the pure decisions made around starting a server, without starting one. A table of
// argument lists goes through parseServeArguments, which gives either options or an error text,
// and each row tells which to expect. Further tests cover the number of descriptors needed for a
// number of games, the Host headers accepted for a given listening address, and the addresses
// shown to players.
struct ArgumentsCase {
  // Also becomes the test's name in GoogleTest, so it must be unique among the rows and hold only
  // letters, digits and underscores.
  const char* name;
  // The views point into string literals, which live as long as the program, so copies of a case
  // stay valid.
  std::vector<std::string_view> arguments;
  bool valid;
  std::string host;
  std::string port;
  // Compared only for valid rows, like host and port; the refused rows fill the three with empty
  // strings and 0.
  std::size_t maxGames;
  std::string error;  // a part of it
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace as
// ArgumentsCase.
void PrintTo(const ArgumentsCase& c, std::ostream* os) { *os << c.name; }

class ServeArguments : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(ServeArguments, AreReadOrRefusedInOneSentence) {
  const ArgumentsCase& c = GetParam();
  std::string error;
  const auto options = parseServeArguments(c.arguments, error);
  // An ASSERT, because the lines below read through options and must not run when a valid row was
  // refused.
  ASSERT_EQ(options.has_value(), c.valid) << error;
  if (!c.valid) {
    // Only a part is looked for, so the wording around it may change. An empty part would match
    // any error, so each refused row needs a real one.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    return;
  }
  EXPECT_EQ(options->host, c.host);
  EXPECT_EQ(options->port, c.port);
  EXPECT_EQ(options->limits.maxGames, c.maxGames);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServeArguments,
    ::testing::Values(
        ArgumentsCase{"port_alone_listens_on_loopback", {"8080"}, true, "127.0.0.1", "8080", 64, ""},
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
        ArgumentsCase{"limit_not_a_number", {"8080", "--idle-minutes", "soon"}, false, "", "", 0, "from 1 to"},
        ArgumentsCase{"an_origin",
                      {"8080", "--allow-origin", "https://games.example.org:8443"},
                      true,
                      "127.0.0.1",
                      "8080",
                      64,
                      ""},
        ArgumentsCase{"origin_null", {"8080", "--allow-origin", "null"}, false, "", "", 0, "scheme://host[:port]"},
        ArgumentsCase{"origin_any", {"8080", "--allow-origin", "*"}, false, "", "", 0, "scheme://host[:port]"},
        ArgumentsCase{"origin_with_a_slash",
                      {"8080", "--allow-origin", "https://games.example.org/"},
                      false,
                      "",
                      "",
                      0,
                      "scheme://host[:port]"},
        ArgumentsCase{"origin_without_scheme",
                      {"8080", "--allow-origin", "games.example.org"},
                      false,
                      "",
                      "",
                      0,
                      "scheme://host[:port]"},
        ArgumentsCase{"origin_with_a_bad_port",
                      {"8080", "--allow-origin", "http://a.example:99999"},
                      false,
                      "",
                      "",
                      0,
                      "scheme://host[:port]"},
        ArgumentsCase{"a_host_name", {"8080", "--host-name", "games.example.org"}, true, "127.0.0.1", "8080", 64, ""},
        ArgumentsCase{
            "a_host_name_that_is_none", {"8080", "--host-name", "a b"}, false, "", "", 0, "--host-name takes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ServeArguments, MetricsIsAFlagThatTakesNoValue) {
  std::string error;
  // --metrics stands before another option on purpose: if it took a value it would swallow
  // "--max-games" and leave "3" on its own. Reading maxGames as 3 shows that the next option was
  // still seen.
  const auto options = parseServeArguments({"8080", "--metrics", "--max-games", "3"}, error);
  ASSERT_TRUE(options) << error;
  EXPECT_TRUE(options->metrics);
  EXPECT_EQ(options->limits.maxGames, 3u);
  EXPECT_FALSE(parseServeArguments({"8080"}, error)->metrics);
}

TEST(ServeArguments, OriginsAreKeptInLowerCaseAsBrowsersSendThem) {
  std::string error;
  const auto options = parseServeArguments({"8080", "--allow-origin", "HTTPS://Games.Example.org"}, error);
  ASSERT_TRUE(options) << error;
  // Scheme and host are both lowered. Comparing the whole vector also shows that nothing else was
  // added to the list.
  EXPECT_EQ(options->allowedOrigins, std::vector<std::string>{"https://games.example.org"});
}

TEST(Descriptors, AServerThatCannotHoldItsGamesIsRefusedInOneSentence) {
  Limits limits;
  // No shortfall gives an empty optional, so false means that the games fit.
  EXPECT_FALSE(descriptorShortfall(limits, 1024)) << "the defaults fit the usual limit";
  limits.maxGames = 10000;
  // 10000 games do not fit in 20000 descriptors but do in 60000, so a game is counted as more than
  // one descriptor. The exact need is left open, and these figures leave room for it to change.
  const auto shortfall = descriptorShortfall(limits, 20000);
  ASSERT_TRUE(shortfall);
  // The sentence has to name both numbers the host can act on: the games asked for and the
  // descriptors available.
  EXPECT_NE(shortfall->find("--max-games 10000"), std::string::npos) << *shortfall;
  EXPECT_NE(shortfall->find("20000"), std::string::npos) << *shortfall;
  EXPECT_EQ(shortfall->find('.'), std::string::npos) << "one sentence, ended by the program's line";
  EXPECT_FALSE(descriptorShortfall(limits, 60000));
}

struct HostCase {
  const char* listening;
  const char* header;
  bool allowed;
};

TEST(HostNames, AreTheAddressListenedOnLocalhostForLoopbackAndTheNamesGiven) {
  for (const HostCase& c : std::vector<HostCase>{
           {"127.0.0.1", "127.0.0.1:8080", true},
           {"127.0.0.1", "127.0.0.1", true},
           {"127.0.0.1", "localhost:8080", true},
           {"127.0.0.1", "games.example.org", true},
           {"127.0.0.1", "GAMES.example.org:443", true},
           {"127.0.0.1", "evil.example:8080", false},
           {"127.0.0.1", "192.168.1.2:8080", false},
           {"127.0.0.1", "localhost:80:80", false},
           {"127.0.0.1", "", false},
           {"::1", "[::1]:8080", true},
           {"::1", "localhost", true},
           {"::1", "[::1", false},
           {"192.168.1.2", "192.168.1.2:8080", true},
           {"192.168.1.2", "localhost:8080", false},
           {"0.0.0.0", "10.0.0.7:8080", true},  // an address reaches the machine itself
           {"0.0.0.0", "localhost:8080", true},
           {"0.0.0.0", "evil.example:8080", false},
           {"::", "[fe80::1]:8080", true},
       }) {
    // The address is passed both parsed and as text, and games.example.org is the one extra name
    // in every row, whatever the address listened on.
    const HostNames names(boost::asio::ip::make_address(c.listening), c.listening, {"games.example.org"});
    EXPECT_EQ(names.allows(c.header), c.allowed) << c.listening << " " << c.header;
  }
}

TEST(PlayerAddresses, AreOnesABrowserCanOpen) {
  const auto everywhere = playerAddresses({boost::asio::ip::make_address("0.0.0.0"), 8080});
  // Without this an empty list would pass the loop below with nothing checked.
  ASSERT_FALSE(everywhere.empty());
  for (const std::string& address : everywhere) EXPECT_EQ(address.find("0.0.0.0"), std::string::npos) << address;
  EXPECT_NE(std::find(everywhere.begin(), everywhere.end(), "http://127.0.0.1:8080/"), everywhere.end());
  // A specific address gives just itself. IPv6 needs the brackets in a URL, or its colons would
  // run into the one before the port.
  EXPECT_EQ(playerAddresses({boost::asio::ip::make_address("::1"), 8080}),
            std::vector<std::string>{"http://[::1]:8080/"});
}

}  // namespace
}  // namespace gourd::web
