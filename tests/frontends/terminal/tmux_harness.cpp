// tmux driven through its command line.
#include "tmux_harness.h"

#include <sys/types.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "support/scratch_folder.h"

namespace gourd::testkit {

namespace {

// Runs a program inside a detached tmux session and lets a test steer and observe it. The
// constructor writes a shell script into a folder of its own and has a new tmux server run it in a
// pane. After that, methods either issue a tmux command or exchange small files with the script:
// it leaves pid, stopped, status and the terminal modes there, and looks for resume and kill.
// status and modesAfter have their files only once finished is true.
std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Joined with the process id, it keeps socket and folder names apart, both within one process and
// between test processes running side by side.
int counter = 0;

std::string withoutSize(const std::string& modes) {
  return std::regex_replace(modes, std::regex("rows [0-9]+; columns [0-9]+;"), "");
}

}  // namespace

bool haveTmux() { return std::system("tmux -V >/dev/null 2>&1") == 0; }

bool haveTerminalType(const std::string& term) {
  return std::system(("infocmp '" + term + "' >/dev/null 2>&1").c_str()) == 0;
}

TmuxRun::TmuxRun(const std::string& program, const std::string& term, int columns, int rows, Shell shell,
                 const std::string& locale) {
  const std::string id = std::to_string(getpid()) + "-" + std::to_string(counter++);
  socket_ = "gourd-test-" + id;
  dir_ = ::testing::TempDir() + "gourd-tmux-" + id;
  std::filesystem::create_directories(dir_);
  const std::string environment = (term.empty() ? std::string("env -u TERM") : "TERM='" + term + "'") + " LANG='" +
                                  locale + "' LC_ALL='" + locale + "'";
  std::ofstream script(file("run.sh"));
  script << "cd '" << dir_ << "'\n"
         << "stty -a > before\n";
  // In the plain script the inner sh writes its process id and then execs the program, which keeps
  // that id, so signal reaches the program itself. The job control branch writes no pid file;
  // there killJob goes through the shell's job table.
  if (shell == Shell::script) {
    script << environment << " sh -c 'echo $$ > pid; exec \"$0\" \"$@\"' " << program << " 2> errors\n"
           << "s=$?\n";
  } else {
    // An interactive shell gives the program a process group of its own,
    // sees it stop and takes the terminal back; it brings it back, or sends
    // it a signal as `kill %1` does, when the test says so.
    script << "set -m\n"
           << environment << " " << program << " 2> errors\n"
           << "s=$?\n"
           << "while [ $s -eq 148 ]; do\n"
           << "  echo > stopped\n"
           << "  while [ ! -e resume ] && [ ! -e kill ]; do sleep 0.05; done\n"
           << "  rm stopped\n"
           // Until the shell has seen the job continue, `wait` answers at
           // once that it is stopped; once it has ended, the job is no
           // longer the current one.
           << "  if [ -e kill ]; then pid=$(jobs -p %+); kill -s \"$(cat kill)\" %+\n"
           << "    while wait $pid 2> /dev/null; s=$?; [ $s -eq 148 ]; do sleep 0.05; done; rm kill\n"
           << "  else rm resume; fg; s=$?; fi\n"
           << "done\n";
  }
  // status is written under another name and then moved, so it appears complete, and after the
  // modes in `after`. The sleep keeps the pane alive, so the screen can still be read when the
  // program has ended.
  script << "stty -a > after\n"
         << "echo $s > status.part && mv status.part status\n"
         << "exec sleep 600\n";
  // Closing flushes the script to disk before tmux starts a shell that reads it.
  script.close();
  unsetenv("TMUX");
  // The empty configuration, and bash without its startup files, keep the user's own settings from
  // changing the result.
  tmux("-f /dev/null new-session -d -s game -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " '" +
       (shell == Shell::script ? "sh " : "bash --norc --noprofile -i ") + file("run.sh") + "'");
}

TmuxRun::~TmuxRun() {
  // The server goes first, since the script in its pane works inside the folder removed next.
  tmux("kill-server");
  std::filesystem::remove_all(dir_);
}

// Failure is not reported: error text is discarded, and the caller gets whatever reached standard
// output, possibly nothing.
std::string TmuxRun::tmux(const std::string& arguments) const {
  return run("tmux -L " + socket_ + " " + arguments + " 2>/dev/null");
}

std::string TmuxRun::file(const std::string& name) const { return dir_ + "/" + name; }

std::string TmuxRun::screen() const { return tmux("capture-pane -p -t game"); }

std::string TmuxRun::screenWithColours() const { return tmux("capture-pane -e -p -t game"); }

// The format stands in single quotes on the command line, so it must contain none.
std::string TmuxRun::paneState(const std::string& format) const {
  std::string out = tmux("display-message -p -t game '" + format + "'");
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

// The keys reach the shell unquoted, so several arguments can be given at once, and the caller
// must quote special characters.
void TmuxRun::sendKeys(const std::string& keys) const { tmux("send-keys -t game " + keys); }

void TmuxRun::resize(int columns, int rows) const {
  tmux("resize-window -t game -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

void TmuxRun::signal(int number) const {
  const std::string pid = readFile(file("pid"));
  if (!pid.empty()) kill(static_cast<pid_t>(std::stol(pid)), number);
}

// The file's existence is the whole message. The script looks for it while the job is stopped, and
// removes it before bringing the job back.
void TmuxRun::resume() const { std::ofstream(file("resume")).close(); }
bool TmuxRun::stopped() const { return std::filesystem::exists(file("stopped")); }

void TmuxRun::killJob(const std::string& signalName) const {
  std::ofstream(file("kill.part")) << signalName << "\n";
  // The script polls for `kill` and reads the signal's name from it at once; renaming a finished
  // file keeps it from finding an empty one.
  std::filesystem::rename(file("kill.part"), file("kill"));
}

void TmuxRun::paste(const std::string& text) const {
  // The -- lets the text begin with a dash without being taken for an option.
  tmux("set-buffer -- '" + text + "'");
  tmux("paste-buffer -t game");
}

bool TmuxRun::finished() const { return std::filesystem::exists(file("status")); }
// Call this only after finished: std::stoi throws on text that holds no number.
int TmuxRun::status() const { return std::stoi(readFile(file("status"))); }
std::string TmuxRun::modesBefore() const { return withoutSize(readFile(file("before"))); }
std::string TmuxRun::modesAfter() const { return withoutSize(readFile(file("after"))); }
std::string TmuxRun::errors() const { return readFile(file("errors")); }

}  // namespace gourd::testkit
