// Signal handlers that only set flags, and the crash path that restores the
// terminal with async-signal-safe calls alone.
#include "frontends/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <optional>
#include <string_view>

#include "frontends/live/system_failure.h"

namespace gourd::terminal {

namespace {

constexpr std::array kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr std::array kFlagSignals = {SIGTSTP, SIGWINCH, SIGCONT};
constexpr std::size_t kSignals = kEndSignals.size() + kCrashSignals.size() + kFlagSignals.size();

// Plain storage the handlers can use: filled before they are installed.
constexpr std::size_t kRestoreCapacity = 256;
char gRestore[kRestoreCapacity];
std::size_t gRestoreLength = 0;
int gTtyFd = -1;
int gOutFd = -1;
termios gSaved{};
int gPipe[2] = {-1, -1};
volatile sig_atomic_t gEnd = 0;
volatile sig_atomic_t gSuspend = 0;
volatile sig_atomic_t gResize = 0;
volatile sig_atomic_t gContinue = 0;
std::array<int, kSignals> gNumbers{};
std::array<struct sigaction, kSignals> gBefore{};

// A full pipe already holds a wake-up: a write that fails loses nothing.
void wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(gPipe[1], &byte, 1);
}

// Inside a handler there is no one to tell of a failure: the way out is
// taken whatever these calls answer.
void restoreTerminal() {
  if (gRestoreLength > 0) {
    [[maybe_unused]] const ssize_t n = write(gOutFd, gRestore, gRestoreLength);
  }
  [[maybe_unused]] const int set = tcsetattr(gTtyFd, TCSANOW, &gSaved);
}

void onEnd(int signal) {
  if (gEnd != 0) {
    restoreTerminal();
    _exit(128 + signal);
  }
  gEnd = signal;
  wake();
}

// Dies of the same signal once the terminal is back.
void onCrash(int signal) {
  restoreTerminal();
  std::signal(signal, SIG_DFL);
  raise(signal);
  _exit(128 + signal);
}

void onFlag(int signal) {
  if (signal == SIGTSTP) gSuspend = 1;
  if (signal == SIGWINCH) gResize = 1;
  if (signal == SIGCONT) gContinue = 1;
  wake();
}

bool install(std::size_t slot, int signal, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  gNumbers[slot] = signal;
  return sigaction(signal, &action, &gBefore[slot]) == 0;
}

// The dispositions from before the first `installed` slots, and no pipe.
// On the way out a failure could only be told, not mended: none is looked at.
void release(std::size_t installed) {
  for (std::size_t slot = 0; slot < installed; ++slot) sigaction(gNumbers[slot], &gBefore[slot], nullptr);
  for (int& fd : gPipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  gRestoreLength = 0;
}

bool nonBlockingOnExec(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 && fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

// Says what failed before `release` can change errno.
[[noreturn]] void fail(std::size_t installed, std::string_view what, std::string_view call) {
  const live::SystemFailure failure(what, call);
  release(installed);
  throw failure;
}

bool take(volatile sig_atomic_t& flag) {
  const bool set = flag != 0;
  flag = 0;
  return set;
}

}  // namespace

SignalGuard::SignalGuard(std::string restoreBytes, int ttyFd, int outFd, const termios& saved) {
  gRestoreLength = std::min(restoreBytes.size(), kRestoreCapacity);
  std::memcpy(gRestore, restoreBytes.data(), gRestoreLength);
  gTtyFd = ttyFd;
  gOutFd = outFd;
  gSaved = saved;
  gEnd = 0;
  gSuspend = 0;
  gResize = 0;
  gContinue = 0;
  if (pipe(gPipe) != 0) {
    gPipe[0] = gPipe[1] = -1;
    fail(0, "the signals' wake-up could not be made", "pipe");
  }
  for (const int fd : gPipe)
    if (!nonBlockingOnExec(fd)) fail(0, "the signals' wake-up could not be made", "fcntl");
  std::size_t slot = 0;
  const auto installAll = [&](const auto& signals, void (*handler)(int)) {
    for (const int s : signals) {
      if (!install(slot, s, handler)) fail(slot, "the signal handlers could not be installed", "sigaction");
      ++slot;
    }
  };
  installAll(kEndSignals, onEnd);
  installAll(kCrashSignals, onCrash);
  installAll(kFlagSignals, onFlag);
}

SignalGuard::~SignalGuard() { release(kSignals); }

int SignalGuard::wakeFd() const { return gPipe[0]; }
int SignalGuard::endSignal() const { return gEnd; }
bool SignalGuard::takeSuspend() { return take(gSuspend); }
bool SignalGuard::takeResize() { return take(gResize); }
bool SignalGuard::takeContinue() { return take(gContinue); }

// The pipe is empty when a read would block.
void SignalGuard::drain() {
  char bytes[64];
  for (;;) {
    const ssize_t n = read(gPipe[0], bytes, sizeof bytes);
    if (n > 0 || (n < 0 && errno == EINTR)) continue;
    if (n == 0 || errno == EAGAIN || errno == EWOULDBLOCK) return;
    throw live::SystemFailure("the signals' wake-up could not be read", "read");
  }
}

// The default action of SIGTSTP stops the process; the handler comes back
// on the way out so that the next one is caught again.
void SignalGuard::stopProcess() {
  struct sigaction ours{};
  struct sigaction stop{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  if (sigaction(SIGTSTP, &stop, &ours) != 0) throw live::SystemFailure("the game could not be suspended", "sigaction");
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  std::optional<live::SystemFailure> failure;
  if (sigprocmask(SIG_UNBLOCK, &only, nullptr) != 0) {
    failure.emplace("the game could not be suspended", "sigprocmask");
  } else if (kill(getpid(), SIGTSTP) != 0) {
    failure.emplace("the game could not be suspended", "kill");
  }
  if (sigaction(SIGTSTP, &ours, nullptr) != 0 && !failure)
    failure.emplace("Ctrl+Z could not be caught again after the suspension", "sigaction");
  gSuspend = 0;
  if (failure) throw *failure;
}

}  // namespace gourd::terminal
