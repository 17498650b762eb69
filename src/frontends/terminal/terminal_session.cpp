// Checks, curses start-up and the restore path.
#include "frontends/terminal/terminal_session.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <cwchar>

#include "core/cp437.h"
#include "frontends/live/system_failure.h"

namespace gourd::terminal {

namespace {

constexpr int kPairsNeeded = 33;
constexpr int kColoursNeeded = 8;
constexpr int kDirectColours = 1 << 24;
constexpr int kRichColours = 256;
constexpr int kAnsiColours = 16;

// The glyphs the pictures are made of; each must take one column.
constexpr std::array<std::uint8_t, 6> kBlockCodes = {0xDB, 0xDC, 0xDF, 0xB0, 0xB1, 0xB2};

// Filled by tputs while the restore bytes are worked out, before any signal
// handler that uses them exists.
std::string* gCollecting = nullptr;
int collect(int c) {
  gCollecting->push_back(static_cast<char>(c));
  return c;
}

std::string capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  std::string out;
  gCollecting = &out;
  tputs(value, 1, collect);
  gCollecting = nullptr;
  return out;
}

void checkLocale() {
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") != 0)
    throw TerminalUnusable(std::string("it needs a UTF-8 locale (for example LANG=C.UTF-8), and this one uses ") +
                           codeset + ".");
  for (const std::uint8_t code : kBlockCodes)
    if (wcwidth(static_cast<wchar_t>(kCp437Glyphs[code])) != 1)
      throw TerminalUnusable("this locale shows the block characters two columns wide; use one such as C.UTF-8.");
}

// Reads the terminal type's description without writing to the terminal.
void checkTerminalType(int outFd) {
  int error = 0;
  if (setupterm(nullptr, outFd, &error) != OK) {
    const char* term = std::getenv("TERM");
    throw TerminalUnusable(std::string("the terminal type '") + (term ? term : "") + "' is unknown here.");
  }
  const bool addressable = tigetstr("cup") != nullptr && tigetstr("cup") != reinterpret_cast<char*>(-1);
  const bool coloured = tigetnum("colors") >= kColoursNeeded && tigetnum("pairs") >= kPairsNeeded;
  del_curterm(cur_term);
  if (!addressable || !coloured)
    throw TerminalUnusable("this terminal type cannot place the cursor and show 8 colours, which the game needs.");
}

ColourDepth depthOf() {
  if (tigetflag("RGB") > 0 || COLORS >= kDirectColours) return ColourDepth::direct;
  if (COLORS >= kRichColours) return ColourDepth::xterm256;
  if (COLORS >= kAnsiColours) return ColourDepth::ansi16;
  return ColourDepth::ansi8;
}

}  // namespace

TerminalSession::TerminalSession(std::FILE* in, std::FILE* out) : inFd_(fileno(in)), outFd_(fileno(out)) {
  if (!isatty(inFd_) || !isatty(outFd_))
    throw TerminalUnusable("it must be run in a terminal, with standard input and output not redirected.");
  checkLocale();
  checkTerminalType(outFd_);
  if (tcgetattr(inFd_, &saved_) != 0)
    throw TerminalUnusable(live::failedCall("the terminal's modes could not be read", "tcgetattr"));
  keepStandardErrorAside();
  screen_ = newterm(nullptr, out, in);
  if (screen_ == nullptr) {
    putStandardErrorBack();
    throw TerminalUnusable("the terminal could not be set up.");
  }
  set_term(screen_);
  try {
    raw();
    noecho();
    nonl();
    start_color();
    curs_set(0);
    depth_ = depthOf();
    // After curses: its own handlers are replaced by ours.
    signals_ = std::make_unique<SignalGuard>(
        capability("rmcup") + capability("sgr0") + capability("cnorm") + capability("rmkx"), inFd_, outFd_, saved_);
  } catch (const live::SystemFailure& failure) {
    restore();
    throw TerminalUnusable(failure.what());
  }
}

TerminalSession::~TerminalSession() { restore(); }

// Libraries (the sound system's above all) may write to standard error: on
// the game's screen that is garbage, and in a log it is noise about a
// missing sound card. It goes nowhere until the terminal is restored. Done
// before curses starts, so that a failure leaves the terminal untouched.
void TerminalSession::keepStandardErrorAside() {
  constexpr const char* kWhat = "standard error could not be kept off the game's screen";
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) throw TerminalUnusable(live::failedCall(kWhat, "open /dev/null"));
  savedStderr_ = dup(STDERR_FILENO);
  if (savedStderr_ < 0) {
    const std::string failure = live::failedCall(kWhat, "dup");
    close(nowhere);
    throw TerminalUnusable(failure);
  }
  if (dup2(nowhere, STDERR_FILENO) < 0) {
    const std::string failure = live::failedCall(kWhat, "dup2");
    close(nowhere);
    close(savedStderr_);
    savedStderr_ = -1;
    throw TerminalUnusable(failure);
  }
  close(nowhere);
}

std::string TerminalSession::putStandardErrorBack() {
  if (savedStderr_ < 0) return {};
  std::string failure;
  if (dup2(savedStderr_, STDERR_FILENO) < 0) failure = live::failedCall("standard error could not be put back", "dup2");
  close(savedStderr_);
  savedStderr_ = -1;
  return failure;
}

void TerminalSession::leave() {
  endwin();
  if (tcsetattr(inFd_, TCSADRAIN, &saved_) != 0)
    throw live::SystemFailure("the terminal's modes could not be set back for the shell", "tcsetattr");
}

void TerminalSession::reenter() {
  reset_prog_mode();
  clearok(curscr, TRUE);
}

std::string TerminalSession::restore() {
  if (restored_) return {};
  restored_ = true;
  curs_set(1);
  endwin();
  std::string failure;
  if (tcsetattr(inFd_, TCSADRAIN, &saved_) != 0)
    failure = live::failedCall("the terminal's modes could not be set back", "tcsetattr");
  signals_.reset();
  delscreen(screen_);
  const std::string stderrFailure = putStandardErrorBack();
  return failure.empty() ? stderrFailure : failure;
}

}  // namespace gourd::terminal
