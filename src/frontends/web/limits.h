// The limits of a server and of every game it plays, in one place: what
// `--serve`'s flags set, and what the server and each game keep to. Each
// has a default that suits one ordinary machine.
#pragma once

#include <cstddef>

namespace gourd::web {

struct Limits {
  std::size_t maxGames = 64;
  double idleSeconds = 15 * 60;        // a game without a key for this long ends
  std::size_t maxMessageBytes = 1024;  // the largest message a page may send
  double messagesPerSecond = 60;       // what a page may send on average ...
  double messageBurst = 120;           // ... and at once; beyond, it is read more slowly
  // Connections that are not playing: those still asking, and those being
  // told the server is full (the oldest gives way).
  std::size_t maxPendingConnections = 256;
  double requestSeconds = 10;  // to send a whole request or handshake
  // What may wait unsent for a page that does not read, before it is
  // dropped as too slow.
  std::size_t mostUnsentBytes = 1 << 20;
};

}  // namespace gourd::web
