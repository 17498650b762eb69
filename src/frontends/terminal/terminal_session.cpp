// Checks, raw mode and the restore path.
#include "frontends/terminal/terminal_session.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "core/cp437.h"
#include "core/printable.h"
#include "core/program_end.h"
#include "frontends/live/system_failure.h"
#include "frontends/terminal/terminal_output.h"

namespace gourd::terminal {

namespace {

constexpr int kColoursNeeded = 8;
constexpr int kDirectColours = 1 << 24;
constexpr int kRichColours = 256;
constexpr int kAnsiColours = 16;

// The glyphs the pictures are made of; each must take one column.
constexpr std::array<std::uint8_t, 6> kBlockCodes = {0xDB, 0xDC, 0xDF, 0xB0, 0xB1, 0xB2};

// The variables that choose the character set, in the order that counts.
constexpr std::array<const char*, 3> kLocaleVariables = {"LC_ALL", "LC_CTYPE", "LANG"};

std::string localeNotInstalled() {
  for (const char* variable : kLocaleVariables) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0')
      return std::string("the locale ") + asciiPrintable(value) + " (from " + variable +
             ") is not installed here; 'locale -a' lists those that are, and C.UTF-8 is always one "
             "(for example LANG=C.UTF-8).";
  }
  return "the locale the environment names is not installed here; 'locale -a' lists those that are.";
}

// Whether the character set the environment names exists, asked without
// changing the program's locale.
bool environmentLocaleInstalled() {
  const locale_t named = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (named == static_cast<locale_t>(nullptr)) return false;
  freelocale(named);
  return true;
}

// Only the character set matters: a locale missing for messages or dates
// alone is no reason to refuse.
void checkLocale() {
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") != 0) {
    if (!environmentLocaleInstalled()) throw TerminalUnusable(localeNotInstalled());
    throw TerminalUnusable(std::string("it needs a UTF-8 locale (for example LANG=C.UTF-8), and the locale ") +
                           asciiPrintable(std::setlocale(LC_CTYPE, nullptr)) + " uses " + asciiPrintable(codeset) +
                           ".");
  }
  for (const std::uint8_t code : kBlockCodes)
    if (wcwidth(static_cast<wchar_t>(kCp437Glyphs[code])) != 1)
      throw TerminalUnusable("this locale shows the block characters two columns wide; use one such as C.UTF-8.");
}

// Reads the terminal type's description without writing to the terminal.
TerminalCodes loadCodes() {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0')
    throw TerminalUnusable("TERM is not set, so the terminal type is not known (for example TERM=xterm-256color).");
  std::optional<TerminalCodes> codes = TerminalCodes::load(term);
  if (!codes) throw TerminalUnusable("the terminal type " + inQuotes(term) + " is unknown here.");
  if (!codes->canPlaceCursor() || !codes->canColour(kColoursNeeded))
    throw TerminalUnusable("this terminal type cannot place the cursor and show 8 colours, which the game needs.");
  return *codes;
}

ColourDepth depthOf(const TerminalCodes& codes) {
  if (codes.directColour() || codes.colours() >= kDirectColours) return ColourDepth::direct;
  if (codes.colours() >= kRichColours) return ColourDepth::xterm256;
  if (codes.colours() >= kAnsiColours) return ColourDepth::ansi16;
  return ColourDepth::ansi8;
}

// Keys come byte by byte, unechoed and untranslated; Ctrl+C and Ctrl+Z are
// keys, not signals; output goes out as it is written.
termios rawModes(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

int linesOf(int fd) {
  winsize size{};
  return ioctl(fd, TIOCGWINSZ, &size) == 0 ? size.ws_row : 0;
}

// On the way out there is no one left to tell that the terminal is gone.
void writeIfPossible(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace

TerminalSession::TerminalSession(std::FILE* in, std::FILE* out) : inFd_(fileno(in)), outFd_(fileno(out)) {
  if (!isatty(inFd_) || !isatty(outFd_))
    throw TerminalUnusable("it must be run in a terminal, with standard input and output not redirected.");
  checkLocale();
  codes_ = loadCodes();
  depth_ = depthOf(codes_);
  if (tcgetattr(inFd_, &saved_) != 0)
    throw TerminalUnusable(live::failedCall("the terminal's modes could not be read", "tcgetattr"));
  lines_ = linesOf(outFd_);
  keepStandardErrorAside();
  try {
    signals_ = std::make_unique<SignalGuard>(restoreBytes(), inFd_, outFd_, saved_);
    enter();
  } catch (const live::SystemFailure& failure) {
    restore();
    throw TerminalUnusable(failure.what());
  } catch (const ProgramEnd&) {
    restore();
    throw TerminalUnusable("the terminal went away while the game was being set up.");
  }
}

TerminalSession::~TerminalSession() { restore(); }

// Libraries (the sound system's above all) may write to standard error: on
// the game's screen that is garbage, and in a log it is noise about a
// missing sound card. It goes nowhere until the terminal is restored. Done
// before the terminal is set up, so that a failure leaves it untouched.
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

bool TerminalSession::inForeground() const { return tcgetpgrp(inFd_) == getpgrp(); }

void TerminalSession::resized(int lines) {
  lines_ = lines;
  signals_->setRestoreBytes(restoreBytes());
}

// With an alternate screen the shell's screen comes back as it was;
// without one the game's picture is cleared away, and the cursor waits at
// the top left. The scroll region is whole again and the keypad sends
// what the shell expects either way.
std::string TerminalSession::restoreBytes() const {
  std::string bytes = lines_ > 0 ? codes_.scrollRegion(0, lines_ - 1) : std::string();
  bytes += codes_.reset() + codes_.keypadOff();
  if (codes_.hasAlternateScreen()) return bytes + codes_.showCursor() + codes_.leaveScreen();
  return bytes + codes_.clear() + codes_.showCursor();
}

// Held from just before the modes change, so that a signal at any moment
// after puts them back.
void TerminalSession::enter() {
  signals_->setHeld(true);
  held_ = true;
  const termios raw = rawModes(saved_);
  if (tcsetattr(inFd_, TCSADRAIN, &raw) != 0)
    throw live::SystemFailure("the terminal could not be set up", "tcsetattr");
  writeAll(outFd_, codes_.enterScreen() + codes_.keypadOn() + codes_.hideCursor());
}

void TerminalSession::leave() {
  writeAll(outFd_, restoreBytes());
  if (tcsetattr(inFd_, TCSADRAIN, &saved_) != 0)
    throw live::SystemFailure("the terminal's modes could not be set back for the shell", "tcsetattr");
  held_ = false;
  signals_->setHeld(false);
}

void TerminalSession::reenter() { enter(); }

std::string TerminalSession::restore() {
  if (restored_) return {};
  restored_ = true;
  std::string failure;
  if (held_ && inForeground()) {
    writeIfPossible(outFd_, restoreBytes());
    if (tcsetattr(inFd_, TCSADRAIN, &saved_) != 0)
      failure = live::failedCall("the terminal's modes could not be set back", "tcsetattr");
  }
  held_ = false;
  signals_.reset();
  const std::string stderrFailure = putStandardErrorBack();
  return failure.empty() ? stderrFailure : failure;
}

}  // namespace gourd::terminal
