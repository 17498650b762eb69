// Set-up, the run and the way back.
#include "console/terminal/run_terminal.h"

#include <clocale>
#include <cstdio>
#include <exception>
#include <iostream>
#include <optional>

#include "console/audio/audio_timeline.h"
#include "console/program_end.h"
#include "console/terminal/terminal_platform.h"
#include "console/terminal/terminal_session.h"

namespace gourd {

int runOnTerminal(const char* program, const std::function<void(Console&)>& body) {
  // Curses takes its character encoding from the locale, so this comes before the session starts.
  std::setlocale(LC_ALL, "");
  std::optional<TerminalSession> session;
  try {
    session.emplace(stdin, stdout);
  } catch (const TerminalUnusable& e) {
    std::cerr << program << ": " << e.what() << "\n";
    return kExitNoTerminal;
  }
  ProgramEnd end{kExitFatal, {}};
  {
    // The platform refers to the session and the audio, so it is declared after both and destroyed
    // before them.
    AudioTimeline audio;
    TerminalPlatform platform(*session, audio);
    Console console(platform);
    try {
      body(console);
      // A body that simply returns counts as quitting, with no message.
      end = {kExitQuit, {}};
    } catch (const ProgramEnd& e) {
      end = e;
    } catch (const std::exception& e) {
      end = {kExitFatal, std::string("unexpected error: ") + e.what()};
    }
    audio.stopSound();
  }
  // The session ends before the reason is printed, so that the message lands on the ordinary
  // terminal.
  session.reset();
  if (!end.reason.empty()) std::cerr << program << ": " << end.reason << "\n";
  return end.status;
}

}  // namespace gourd
