// How the program ends from deep inside a game procedure: the console throws
// ProgramEnd and the program's entry point turns it into an exit status, so
// that every front end is restored by its destructors on the way out.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace gourd {

struct ProgramEnd {
  int status = 0;
  std::string reason;  // for the log of a fatal error; empty for a normal end
};

inline constexpr int kExitQuit = 0;
inline constexpr int kExitBreak = 130;  // the usual status of a program stopped by Ctrl+C
inline constexpr int kExitFatal = 255;

// Runs `body` to the end of the program: the ProgramEnd it threw, the fatal
// status with its reason for any other error, nothing if it returned.
inline std::optional<ProgramEnd> runProgram(const std::function<void()>& body) {
  try {
    body();
    return std::nullopt;
  } catch (const ProgramEnd& end) {
    return end;
  } catch (const std::exception& e) {
    return ProgramEnd{kExitFatal, std::string("unexpected error: ") + e.what()};
  }
}

}  // namespace gourd
