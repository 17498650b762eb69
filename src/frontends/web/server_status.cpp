// The health answer and the metrics, written from the server's counts.
#include "frontends/web/server_status.h"

#include <string_view>

namespace gourd::web {

namespace {

constexpr std::string_view kPrefix = "gourd_feud_";

// A metric's HELP and TYPE lines go once, ahead of its samples. Refusals therefore call this a
// single time and then sample() for each reason; single() pairs the two for metrics without
// labels.
void metric(std::string& out, std::string_view name, std::string_view type, std::string_view help) {
  out += "# HELP ";
  out += kPrefix;
  out += name;
  out += ' ';
  out += help;
  out += "\n# TYPE ";
  out += kPrefix;
  out += name;
  out += ' ';
  out += type;
  out += '\n';
}

// `labels` is written as it stands, with its braces and quotes, and nothing is escaped: the caller
// passes {reason="..."} ready made, or an empty string for none.
void sample(std::string& out, std::string_view name, std::string_view labels, std::uint64_t value) {
  out += kPrefix;
  out += name;
  out += labels;
  out += ' ';
  out += std::to_string(value);
  out += '\n';
}

void single(std::string& out, std::string_view name, std::string_view type, std::string_view help,
            std::uint64_t value) {
  metric(out, name, type, help);
  sample(out, name, "", value);
}

}  // namespace

// Only numbers and two fixed words go in, so nothing needs JSON escaping. With 3 games of 3 the
// status is "full"; a capacity of 0 reads as full too.
std::string healthJson(const ServerStatus& status) {
  const bool full = status.games >= status.capacity;
  return std::string("{\"status\":\"") + (full ? "full" : "ok") + "\",\"games\":" + std::to_string(status.games) +
         ",\"capacity\":" + std::to_string(status.capacity) + ",\"pending\":" + std::to_string(status.pending) + "}\n";
}

std::string metricsText(const ServerStatus& status) {
  std::string out;
  single(out, "games", "gauge", "Games playing now.", status.games);
  single(out, "games_capacity", "gauge", "Games the server plays at most at once.", status.capacity);
  single(out, "pending_connections", "gauge", "Connections that are not yet games.", status.pending);
  single(out, "games_started_total", "counter", "Games started since the server started.", status.gamesStarted);
  metric(out, "refusals_total", "counter", "Games, connections and messages refused, by reason.");
  // The index doubles as the Refusal value, as in Server::status(), so the kinds must run from 0
  // without gaps. Reasons with a count of 0 are written as well.
  for (std::size_t i = 0; i < kRefusalKinds; ++i)
    sample(out, "refusals_total", "{reason=\"" + std::string(refusalName(static_cast<Refusal>(i))) + "\"}",
           status.refusals[i]);
  single(out, "log_lines_dropped_total", "counter", "Log lines the output could not take.", status.logLinesDropped);
  single(out, "recordings_failed_total", "counter", "Recordings that could not be written whole.",
         status.recordingsFailed);
  return out;
}

}  // namespace gourd::web
