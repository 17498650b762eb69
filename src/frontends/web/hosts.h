// The names a server answers to. A page is served, and a game played, only
// through a Host the server was started for: its own address, localhost
// when it listens on loopback, and names it was given; so a name of someone
// else's that resolves to this server (DNS rebinding) gets nothing. And the
// addresses a player can open, for the start line.
#pragma once

#include <boost/asio/ip/address.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gourd::web {

std::string lowerCase(std::string_view text);

// The host of a Host header ("name", "name:port", "[v6]:port"), in lower
// case and an address in its usual spelling (a v6 one without brackets);
// nothing if it is not one.
std::optional<std::string> hostOfHeader(std::string_view header);

// scheme://host[:port] and nothing more, as a browser sends an Origin.
bool validOrigin(std::string_view origin);

class HostNames {
 public:
  // `listening`: the address bound; `given`: the host as the command line
  // named it; `extra`: the names given with --host-name.
  HostNames(const boost::asio::ip::address& listening, std::string_view given, const std::vector<std::string>& extra);

  // `header`: a request's Host.
  bool allows(std::string_view header) const;

 private:
  std::vector<std::string> names_;
  // On every address of the machine, any address is its own (a page can
  // only reach it through a name by rebinding, never through an address).
  bool anyAddress_ = false;
};

// The http:// addresses a player can open: every address of the machine
// when it listens on all of them, else the one it listens on.
std::vector<std::string> playerAddresses(const boost::asio::ip::tcp::endpoint& endpoint);

}  // namespace gourd::web
