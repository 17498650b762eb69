// Set-up, the run and the way back.
#include "frontends/terminal/run_terminal.h"

#include <clocale>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "core/program_end.h"
#include "frontends/live/run_live.h"
#include "frontends/live/system_failure.h"
#include "frontends/terminal/terminal_backend.h"
#include "frontends/terminal/terminal_session.h"

namespace gourd::terminal {

int runOnTerminal(const char* program, double volume, const std::function<void(Platform&)>& body) {
  // The character set is all the game needs of the locale: a locale the
  // environment names for messages or dates alone may be missing.
  if (std::setlocale(LC_ALL, "") == nullptr) std::setlocale(LC_CTYPE, "");
  std::optional<TerminalSession> session;
  try {
    session.emplace(stdin, stdout);
  } catch (const TerminalUnusable& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return kExitNoTerminal;
  }
  ProgramEnd end{kExitQuit, {}};
  try {
    std::optional<TerminalBackend> backend;
    const auto makeBackend = [&](live::AudioTimeline& audio) -> live::Backend& {
      return backend.emplace(*session, audio);
    };
    live::LiveSetup sound;
    sound.volume = volume;
    end = live::runLive(sound, makeBackend, body).value_or(end);
  } catch (const live::SystemFailure& failure) {
    // Only the set-up gets here: whatever the game throws, runProgram takes.
    end = {kExitNoTerminal, failure.what()};
  }
  const std::string restoreFailure = session->restore();
  session.reset();
  if (!end.reason.empty()) std::cerr << program << ": " << end.reason << "\n";
  if (restoreFailure.empty()) return end.status;
  std::cerr << program << ": " << restoreFailure << "\n";
  // A terminal left wrong is no clean end.
  return end.status == kExitQuit ? kExitNoTerminal : end.status;
}

}  // namespace gourd::terminal
