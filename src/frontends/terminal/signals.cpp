// Signal handlers that only set flags, and the deadly path that restores the
// terminal with async-signal-safe calls alone.
#include "frontends/terminal/signals.h"

#include <fcntl.h>
#include <poll.h>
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

constexpr int kSignalStatusBase = 128;

constexpr std::array kEndSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// Every other signal whose default is to end the program, the real-time
// ones (numbered at run time) aside.
constexpr std::array kOtherDeadlySignals = {SIGUSR1,   SIGUSR2, SIGALRM,   SIGPIPE, SIGXCPU, SIGXFSZ,
                                            SIGVTALRM, SIGPROF, SIGSTKFLT, SIGIO,   SIGPWR};
constexpr std::array kFlagSignals = {SIGTSTP, SIGWINCH, SIGCONT};
constexpr std::size_t kMostSignals = 64;

// Plain storage the handlers can use: filled before they are installed,
// and changed only with the signals blocked.
constexpr std::size_t kRestoreCapacity = 256;
char gRestore[kRestoreCapacity];
std::size_t gRestoreLength = 0;
int gTtyFd = -1;
int gOutFd = -1;
termios gSaved{};
int gPipe[2] = {-1, -1};
volatile sig_atomic_t gHeld = 0;
volatile sig_atomic_t gEnd = 0;
volatile sig_atomic_t gSuspend = 0;
volatile sig_atomic_t gResize = 0;
volatile sig_atomic_t gContinue = 0;
std::array<int, kMostSignals> gNumbers{};
std::array<struct sigaction, kMostSignals> gBefore{};
std::size_t gInstalled = 0;

// A full pipe already holds a wake-up: a write that fails loses nothing.
void wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(gPipe[1], &byte, 1);
}

// Inside a handler there is no one to tell of a failure: the way out is
// taken whatever these calls answer. From the background the terminal is
// not touched: that would stop the program instead of ending it.
void restoreTerminal() {
  if (gHeld == 0 || tcgetpgrp(gTtyFd) != getpgrp()) return;
  if (gRestoreLength > 0) {
    [[maybe_unused]] const ssize_t n = write(gOutFd, gRestore, gRestoreLength);
  }
  [[maybe_unused]] const int set = tcsetattr(gTtyFd, TCSANOW, &gSaved);
  gHeld = 0;
}

// Ends the program of `signal` itself, its default action.
[[noreturn]] void dieOf(int signal) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
  _exit(kSignalStatusBase + signal);
}

// The handler from before, if the program had one of its own (it writes a
// recording's last line); it may end the program itself.
void callHandlerFromBefore(int signal) {
  for (std::size_t slot = 0; slot < gInstalled; ++slot) {
    const struct sigaction& before = gBefore[slot];
    if (gNumbers[slot] != signal || (before.sa_flags & SA_SIGINFO) != 0) continue;
    if (before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN) before.sa_handler(signal);
  }
}

void onEnd(int signal) {
  if (gEnd != 0) {
    restoreTerminal();
    callHandlerFromBefore(signal);
    _exit(kSignalStatusBase + signal);
  }
  gEnd = signal;
  wake();
}

void onDeadly(int signal) {
  restoreTerminal();
  callHandlerFromBefore(signal);
  dieOf(signal);
}

void onFlag(int signal) {
  if (signal == SIGTSTP) gSuspend = 1;
  if (signal == SIGWINCH) gResize = 1;
  if (signal == SIGCONT) gContinue = 1;
  wake();
}

enum class Catch { always, unlessIgnored };

// Installs `handler` for `signal`, or leaves an ignored one alone; false
// when the system refused.
bool install(int signal, void (*handler)(int), Catch when) {
  struct sigaction before {};
  if (sigaction(signal, nullptr, &before) != 0) return false;
  if (when == Catch::unlessIgnored && before.sa_handler == SIG_IGN) return true;
  struct sigaction action {};
  action.sa_handler = handler;
  sigfillset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  if (sigaction(signal, &action, nullptr) != 0) return false;
  gNumbers[gInstalled] = signal;
  gBefore[gInstalled] = before;
  ++gInstalled;
  return true;
}

// The dispositions from before, and no pipe. On the way out a failure
// could only be told, not mended: none is looked at.
void release() {
  for (std::size_t slot = 0; slot < gInstalled; ++slot) sigaction(gNumbers[slot], &gBefore[slot], nullptr);
  gInstalled = 0;
  for (int& fd : gPipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  gHeld = 0;
  gRestoreLength = 0;
}

bool nonBlockingOnExec(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0 && fcntl(fd, F_SETFD, FD_CLOEXEC) == 0;
}

// Says what failed before `release` can change errno.
[[noreturn]] void fail(std::string_view what, std::string_view call) {
  const live::SystemFailure failure(what, call);
  release();
  throw failure;
}

bool take(volatile sig_atomic_t& flag) {
  const bool set = flag != 0;
  flag = 0;
  return set;
}

// Runs `change` with every signal held back, so that no handler sees it
// half done.
template <typename Change>
void withSignalsBlocked(Change change) {
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  const bool blocked = sigprocmask(SIG_BLOCK, &all, &before) == 0;
  change();
  if (blocked) sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace

SignalGuard::SignalGuard(const std::string& restoreBytes, int ttyFd, int outFd, const termios& saved) {
  setRestoreBytes(restoreBytes);
  gTtyFd = ttyFd;
  gOutFd = outFd;
  gSaved = saved;
  gHeld = 0;
  gEnd = 0;
  gSuspend = 0;
  gResize = 0;
  gContinue = 0;
  if (pipe(gPipe) != 0) {
    gPipe[0] = gPipe[1] = -1;
    fail("the signals' wake-up could not be made", "pipe");
  }
  for (const int fd : gPipe)
    if (!nonBlockingOnExec(fd)) fail("the signals' wake-up could not be made", "fcntl");
  const auto installAll = [](const auto& signals, void (*handler)(int), Catch when) {
    for (const int s : signals)
      if (!install(s, handler, when)) fail("the signal handlers could not be installed", "sigaction");
  };
  installAll(kEndSignals, onEnd, Catch::unlessIgnored);
  installAll(kCrashSignals, onDeadly, Catch::always);
  installAll(kOtherDeadlySignals, onDeadly, Catch::unlessIgnored);
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s)
    if (!install(s, onDeadly, Catch::unlessIgnored)) fail("the signal handlers could not be installed", "sigaction");
  installAll(kFlagSignals, onFlag, Catch::always);
}

SignalGuard::~SignalGuard() { release(); }

void SignalGuard::setRestoreBytes(const std::string& restoreBytes) {
  withSignalsBlocked([&] {
    gRestoreLength = std::min(restoreBytes.size(), kRestoreCapacity);
    std::memcpy(gRestore, restoreBytes.data(), gRestoreLength);
  });
}

void SignalGuard::setHeld(bool held) { gHeld = held ? 1 : 0; }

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

// The default action of SIGTSTP stops each process of the group; the
// handler comes back on the way out so that the next one is caught again.
void SignalGuard::stopProcessGroup() {
  struct sigaction ours {};
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  if (sigaction(SIGTSTP, &stop, &ours) != 0) throw live::SystemFailure("the game could not be suspended", "sigaction");
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  std::optional<live::SystemFailure> failure;
  if (sigprocmask(SIG_UNBLOCK, &only, nullptr) != 0) {
    failure.emplace("the game could not be suspended", "sigprocmask");
  } else if (kill(0, SIGTSTP) != 0) {
    failure.emplace("the game could not be suspended", "kill");
  }
  if (sigaction(SIGTSTP, &ours, nullptr) != 0 && !failure)
    failure.emplace("Ctrl+Z could not be caught again after the suspension", "sigaction");
  gSuspend = 0;
  if (failure) throw *failure;
}

// SIGTTOU is what the system sends a background program that sets the
// terminal's modes. An orphaned group is not stopped by it: there the game
// looks again now and then, or when a signal comes (the flags stay set).
void SignalGuard::waitForTerminal() {
  constexpr int kLookAgainMilliseconds = 100;
  if (kill(0, SIGTTOU) != 0) throw live::SystemFailure("the game could not wait for the terminal", "kill");
  pollfd wakeUp{gPipe[0], POLLIN, 0};
  if (poll(&wakeUp, 1, kLookAgainMilliseconds) < 0 && errno != EINTR)
    throw live::SystemFailure("the game could not wait for the terminal", "poll");
  drain();
}

}  // namespace gourd::terminal
