// A program run in a real terminal emulator for tests: a detached tmux
// session on a server of its own, typed into with send-keys and read with
// capture-pane, and a shell script around the program that records the
// terminal's modes before and after, its exit status and its stderr.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "support/eventually.h"

namespace gourd::testkit {

bool haveTmux();
// Whether this machine has a terminfo entry for `term` (xterm-direct, for
// one, comes with Debian's ncurses-term).
bool haveTerminalType(const std::string& term);

// How the program is started: by a plain script, or as a job of an
// interactive shell (which suspending with Ctrl+Z needs: without job
// control the system does not stop a program at all).
enum class Shell { script, jobControl };

class TmuxRun {
 public:
  // Runs `program` (a command line for the shell) with TERM=`term` (unset
  // if empty) in the locale `locale` in a pane of `columns` x `rows`.
  TmuxRun(const std::string& program, const std::string& term, int columns = 100, int rows = 30,
          Shell shell = Shell::script, const std::string& locale = "C.UTF-8");
  ~TmuxRun();
  TmuxRun(const TmuxRun&) = delete;
  TmuxRun& operator=(const TmuxRun&) = delete;

  std::string screen() const;                              // capture-pane
  std::string screenWithColours() const;                   // capture-pane -e: with SGR sequences
  std::string paneState(const std::string& format) const;  // display-message -p
  void sendKeys(const std::string& keys) const;            // send-keys arguments
  // Pastes `text` (no single quotes in it) as a terminal pastes: its bytes
  // as they are.
  void paste(const std::string& text) const;
  void resize(int columns, int rows) const;
  // Sends a signal to the program (not to tmux or the shell around it).
  void signal(int number) const;

  // Under job control: whether the shell sees the program's job stopped;
  // bringing it back (as `fg` would); sending its job a signal by name (as
  // `kill -s NAME %+` would, which also continues a stopped job).
  bool stopped() const;
  void resume() const;
  void killJob(const std::string& signalName) const;

  bool finished() const;
  int status() const;
  // `stty -a` before and after, without the size (a test may resize).
  std::string modesBefore() const;
  std::string modesAfter() const;
  std::string errors() const;

 private:
  std::string tmux(const std::string& arguments) const;
  std::string file(const std::string& name) const;

  std::string socket_;
  std::string dir_;
};

}  // namespace gourd::testkit
