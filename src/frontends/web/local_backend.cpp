// The local game's side of the page.
#include "frontends/web/local_backend.h"

#include "core/program_end.h"
#include "frontends/web/protocol.h"

namespace gourd::web {

void LocalBackend::send(std::string_view records) {
  outbox_ += records;
  flush();
}

void LocalBackend::flush() {
  if (outbox_.empty()) return;
  page_.send(outbox_);
  outbox_.clear();
}

// The page's own messages are well formed; one that is not (or is larger
// than it may be) is lost with a beep, as a key beyond the buffer is.
void LocalBackend::take(const std::string& message, live::KeyQueue& keys) {
  const ClientInput input = message.size() > kMostMessage ? ClientInput{{}, 0, true} : decodeClientMessage(message);
  bool lost = input.malformed || input.refused > 0;
  for (const Key& key : input.keys) lost = !keys.offer(key) || lost;
  if (lost) beep();
}

// What the page sent while the game was busy is taken at once; otherwise
// the wait ends with the first message.
void LocalBackend::service(double seconds, live::KeyQueue& keys) {
  flush();
  std::string message;
  for (double wait = seconds; page_.receive(wait, message); wait = 0) take(message, keys);
  flush();
  if (page_.closed()) throw ProgramEnd{kExitQuit, {}};
}

}  // namespace gourd::web
