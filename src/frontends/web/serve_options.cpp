// Reading `--serve`'s arguments: a table of flags, each a number in a range.
#include "frontends/web/serve_options.h"

#include <cmath>
#include <functional>

#include "core/printable.h"
#include "core/std_gaps.h"
#include "frontends/web/hosts.h"

namespace gourd::web {

namespace {

// Turns the words after --serve into a ServeOptions, or into one sentence saying what is wrong.
// The first word is the address, split into host and port; the rest are read from left to right,
// each flag but --metrics taking the word after it as its value. Flags with a text value are
// checked on their own, while numeric ones are looked up in a table that holds their range and the
// setter that stores them in the limits. The first mistake ends the reading, and nothing read so
// far is returned.
struct NumberFlag {
  std::string_view name;
  double least;
  double most;
  std::function<void(Limits&, double)> set;
};

// The setters rely on the range check made before they are called. Counts lose their fraction, so
// --max-games 2.9 gives 2, while --idle-minutes 1.5 is kept as 90 seconds.
const NumberFlag kNumberFlags[] = {
    {"--max-games", 1, 10000, [](Limits& l, double v) { l.maxGames = static_cast<std::size_t>(v); }},
    {"--idle-minutes", 1, 24 * 60, [](Limits& l, double v) { l.idleSeconds = v * 60; }},
    {"--max-message-bytes", 16, 65535, [](Limits& l, double v) { l.maxMessageBytes = static_cast<std::size_t>(v); }},
    {"--messages-per-second", 1, 10000, [](Limits& l, double v) { l.messagesPerSecond = v; }},
    {"--message-burst", 1, 100000, [](Limits& l, double v) { l.messageBurst = v; }},
    {"--max-pending", 1, 100000, [](Limits& l, double v) { l.maxPendingConnections = static_cast<std::size_t>(v); }},
};

std::optional<double> number(std::string_view text) {
  const std::optional<double> value = gourd::parseDouble(text);
  // NaN has to go here: it compares false with both bounds, so the range check in
  // parseServeArguments() would let it through.
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

bool validPort(std::string_view port) {
  const auto value = number(port);
  // The digits test keeps out forms that are numbers but not ports, such as 8e3, -1 or 80.5. The
  // value is compared as a double, so a long row of digits cannot wrap round into the range.
  return !port.empty() && port.find_first_not_of("0123456789") == std::string_view::npos && value && *value <= 65535;
}

// HOST:PORT, [IPv6]:PORT or PORT alone.
bool splitAddress(std::string_view address, ServeOptions& options) {
  // The last colon divides host from port, since an IPv6 host has colons of its own: [::1]:8080
  // gives the host ::1, without brackets, and the port 8080.
  const std::size_t colon = address.rfind(':');
  if (colon == std::string_view::npos) {
    // With a port alone the host keeps its default, 127.0.0.1.
    options.port = address;
  } else {
    std::string_view host = address.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // An address such as :8080 or []:8080 is refused instead of being passed on with an empty
    // host.
    if (host.empty()) return false;
    options.host = host;
    options.port = address.substr(colon + 1);
  }
  return validPort(options.port);
}

}  // namespace

const std::string_view kServeHelp =
    "  --serve [HOST:]PORT  serve games to web browsers (HOST 127.0.0.1 unless given)\n"
    "    --max-games N            games at once (64)\n"
    "    --idle-minutes N         end a game after N minutes without a key (15)\n"
    "    --max-message-bytes N    the largest message a page may send (1024)\n"
    "    --messages-per-second N  messages a page may send on average (60) ...\n"
    "    --message-burst N        ... and at once (120); beyond, a page is read more slowly\n"
    "    --max-pending N          connections not playing: asking, or told the server is full (256)\n"
    "    --allow-origin ORIGIN    let pages from ORIGIN (scheme://host[:port]) play too (repeatable)\n"
    "    --host-name NAME         answer to NAME too, behind a proxy or on a public name (repeatable)\n";

std::optional<ServeOptions> parseServeArguments(const std::vector<std::string_view>& arguments, std::string& error) {
  ServeOptions options;
  if (arguments.empty() || !splitAddress(arguments[0], options)) {
    error = "--serve needs [HOST:]PORT, a port from 0 to 65535";
    return std::nullopt;
  }
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string_view flag = arguments[i];
    // Looked at before the test for a following word, because this flag takes no value and may
    // stand last.
    if (flag == "--metrics") {
      options.metrics = true;
      continue;
    }
    if (i + 1 >= arguments.size()) {
      error = inQuotes(flag) + " needs a value";
      return std::nullopt;
    }
    // Moves the index past the value, so that the loop does not read it as the next flag.
    const std::string_view value = arguments[++i];
    if (flag == "--allow-origin") {
      if (!validOrigin(value)) {
        error = "--allow-origin takes an origin as scheme://host[:port], such as https://games.example.org";
        return std::nullopt;
      }
      // Stored in lower case, as ServeOptions promises for its origins, so that the capitals typed
      // here make no difference.
      options.allowedOrigins.push_back(lowerCase(value));
      continue;
    }
    if (flag == "--host-name") {
      if (!hostOfHeader(value)) {
        error = "--host-name takes a host name or an address, such as games.example.org";
        return std::nullopt;
      }
      options.hostNames.emplace_back(value);
      continue;
    }
    const NumberFlag* known = nullptr;
    for (const NumberFlag& f : kNumberFlags)
      if (f.name == flag) known = &f;
    if (!known) {
      error = "unknown option " + inQuotes(flag) + " for --serve";
      return std::nullopt;
    }
    const auto v = number(value);
    // Both bounds are allowed: --max-message-bytes takes 16 and 65535, but not 15 or 65536.
    if (!v || *v < known->least || *v > known->most) {
      error = std::string(flag) + " takes a number from " + std::to_string(static_cast<long>(known->least)) + " to " +
              std::to_string(static_cast<long>(known->most));
      return std::nullopt;
    }
    known->set(options.limits, *v);
  }
  return options;
}

}  // namespace gourd::web
