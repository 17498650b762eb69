// Set-up, the run and the way back.
#include "frontends/terminal/run_terminal.h"

#include <clocale>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include "core/program_end.h"
#include "frontends/live/audio_timeline.h"
#include "frontends/live/live_platform.h"
#include "frontends/live/system_failure.h"
#include "frontends/terminal/terminal_backend.h"
#include "frontends/terminal/terminal_session.h"

namespace gourd::terminal {

int runOnTerminal(const char* program, const std::function<void(Platform&)>& body) {
  std::setlocale(LC_ALL, "");
  std::optional<TerminalSession> session;
  try {
    session.emplace(stdin, stdout);
  } catch (const TerminalUnusable& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return kExitNoTerminal;
  }
  ProgramEnd end{kExitQuit, {}};
  try {
    live::AudioTimeline audio;
    TerminalBackend backend(*session, audio);
    live::LivePlatform platform(backend, audio);
    end = runProgram([&] { body(platform); }).value_or(end);
    audio.stopSound();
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
