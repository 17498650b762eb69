// Host headers read, and the machine's addresses listed.
#include "frontends/web/hosts.h"

#include <ifaddrs.h>
#include <netinet/in.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace gourd::web {

namespace net = boost::asio;

namespace {

constexpr std::size_t kMostNameLength = 253;

// The length and digit checks come first so that stoi can neither throw nor overflow: its largest
// input is 99999. "65535" passes, "0" and "65536" do not.
bool validPort(std::string_view port) {
  if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos) return false;
  const int value = std::stoi(std::string(port));
  return value > 0 && value <= 65535;
}

// A name of letters, digits, '-', '_' and dots, or an address.
bool validName(std::string_view name) {
  // 253 characters pass, 254 do not. The unsigned char matters, since isalnum is undefined for
  // negative values.
  return !name.empty() && name.size() <= kMostNameLength && std::all_of(name.begin(), name.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '.';
  });
}

// Uses the overload with an error code, so text that is no address gives nothing instead of an
// exception.
std::optional<net::ip::address> addressOf(std::string_view text) {
  boost::system::error_code ec;
  const net::ip::address address = net::ip::make_address(std::string(text), ec);
  if (ec) return std::nullopt;
  return address;
}

// A v6 address goes in brackets, or its colons would run into the one before the port: ::1 on port
// 80 becomes [::1]:80.
std::string url(const net::ip::address& address, unsigned short port) {
  const std::string host = address.to_string();
  return "http://" + (address.is_v6() ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

}  // namespace

std::string lowerCase(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// The result is one fixed spelling, so that allows() can compare plain strings: "Example:80" gives
// "example", and "[0:0:0:0:0:0:0:1]:80" gives "::1". The port is checked and then dropped.
std::optional<std::string> hostOfHeader(std::string_view header) {
  std::string_view host = header;
  std::string_view port;
  if (header.starts_with('[')) {
    const std::size_t close = header.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = header.substr(1, close - 1);
    const std::string_view rest = header.substr(close + 1);
    if (!rest.empty() && !rest.starts_with(':')) return std::nullopt;
    if (!rest.empty()) port = rest.substr(1);
    const auto address = addressOf(host);
    // Brackets are for v6 only, so a v4 address or a name inside them is refused. So is "[::1]:",
    // whose port is empty.
    if (!address || !address->is_v6() || (!rest.empty() && !validPort(port))) return std::nullopt;
    return address->to_string();
  }
  // Splits at the first colon, so a v6 address without brackets fails: "::1" leaves ":1" as its
  // port.
  if (const std::size_t colon = header.find(':'); colon != std::string_view::npos) {
    host = header.substr(0, colon);
    if (!validPort(header.substr(colon + 1))) return std::nullopt;
  }
  if (!validName(host)) return std::nullopt;
  if (const auto address = addressOf(host)) return address->to_string();
  return lowerCase(host);
}

// What follows the scheme must pass as a whole Host, so a path or even a closing slash fails, and
// "null" fails for want of "://". An empty scheme is turned away before scheme[0] is read.
bool validOrigin(std::string_view origin) {
  const std::size_t separator = origin.find("://");
  if (separator == std::string_view::npos || separator == 0) return false;
  const std::string_view scheme = origin.substr(0, separator);
  const bool schemeOk = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                        std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                          return std::isalnum(c) || c == '+' || c == '-' || c == '.';
                        });
  return schemeOk && hostOfHeader(origin.substr(separator + 3)).has_value();
}

// Names go through hostOfHeader so that they are spelt as allows() will look them up; one that
// cannot be read is left out without an error.
HostNames::HostNames(const net::ip::address& listening, std::string_view given, const std::vector<std::string>& extra)
    : anyAddress_(listening.is_unspecified()) {
  names_.push_back(listening.to_string());
  if (listening.is_loopback() || anyAddress_) names_.emplace_back("localhost");
  if (const auto name = hostOfHeader(given)) names_.push_back(*name);
  for (const std::string& name : extra)
    if (const auto host = hostOfHeader(name)) names_.push_back(*host);
  if (anyAddress_) {
    // Zeroed and filled to one byte less than its size, so the name ends in a zero even if
    // gethostname cuts it short.
    std::array<char, 256> machine{};
    if (gethostname(machine.data(), machine.size() - 1) == 0) names_.push_back(lowerCase(machine.data()));
  }
}

bool HostNames::allows(std::string_view header) const {
  const auto host = hostOfHeader(header);
  if (!host) return false;
  if (std::find(names_.begin(), names_.end(), *host) != names_.end()) return true;
  return anyAddress_ && addressOf(*host).has_value();
}

std::vector<std::string> playerAddresses(const net::ip::tcp::endpoint& endpoint) {
  const net::ip::address listening = endpoint.address();
  if (!listening.is_unspecified()) return {url(listening, endpoint.port())};
  std::vector<std::string> urls;
  ifaddrs* interfaces = nullptr;
  if (getifaddrs(&interfaces) == 0) {
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
      // An interface can be listed without an address.
      if (!i->ifa_addr) continue;
      std::optional<net::ip::address> address;
      if (i->ifa_addr->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        // The system keeps the address in network byte order, while address_v4 takes a number in
        // the host's.
        address = net::ip::address_v4(ntohl(in->sin_addr.s_addr));
      } else if (i->ifa_addr->sa_family == AF_INET6 && listening.is_v6()) {
        const auto* in = reinterpret_cast<const sockaddr_in6*>(i->ifa_addr);
        net::ip::address_v6::bytes_type bytes;
        std::copy(std::begin(in->sin6_addr.s6_addr), std::end(in->sin6_addr.s6_addr), bytes.begin());
        const net::ip::address_v6 v6(bytes);
        if (!v6.is_link_local()) address = v6;  // one of those needs its interface named
      }
      if (!address) continue;
      const std::string one = url(*address, endpoint.port());
      if (std::find(urls.begin(), urls.end(), one) == urls.end()) urls.push_back(one);
    }
    freeifaddrs(interfaces);
  }
  // When the interfaces cannot be listed, or none has a usable address, the start line still gets
  // the loopback one.
  if (urls.empty()) urls.push_back(url(net::ip::address_v4::loopback(), endpoint.port()));
  return urls;
}

}  // namespace gourd::web
