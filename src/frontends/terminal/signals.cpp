// Signal handlers that only set flags, and the crash path that restores the
// terminal with async-signal-safe calls alone.
#include "frontends/terminal/signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>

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

void wake() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(gPipe[1], &byte, 1);
}

void restoreTerminal() {
  if (gRestoreLength > 0) {
    [[maybe_unused]] const ssize_t n = write(gOutFd, gRestore, gRestoreLength);
  }
  tcsetattr(gTtyFd, TCSANOW, &gSaved);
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

void install(std::size_t slot, int signal, void (*handler)(int)) {
  struct sigaction action{};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  gNumbers[slot] = signal;
  sigaction(signal, &action, &gBefore[slot]);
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
  if (pipe(gPipe) == 0) {
    for (const int fd : gPipe) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
  }
  std::size_t slot = 0;
  for (const int s : kEndSignals) install(slot++, s, onEnd);
  for (const int s : kCrashSignals) install(slot++, s, onCrash);
  for (const int s : kFlagSignals) install(slot++, s, onFlag);
}

SignalGuard::~SignalGuard() {
  for (std::size_t slot = 0; slot < kSignals; ++slot) sigaction(gNumbers[slot], &gBefore[slot], nullptr);
  for (int& fd : gPipe) {
    close(fd);
    fd = -1;
  }
  gRestoreLength = 0;
}

int SignalGuard::wakeFd() const { return gPipe[0]; }
int SignalGuard::endSignal() const { return gEnd; }
bool SignalGuard::takeSuspend() { return take(gSuspend); }
bool SignalGuard::takeResize() { return take(gResize); }
bool SignalGuard::takeContinue() { return take(gContinue); }

void SignalGuard::drain() {
  char bytes[64];
  while (read(gPipe[0], bytes, sizeof bytes) > 0) {
  }
}

// The default action of SIGTSTP stops the process; the handler comes back
// on the way out so that the next one is caught again.
void SignalGuard::stopProcess() {
  struct sigaction ours{};
  struct sigaction stop{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, &ours);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  kill(getpid(), SIGTSTP);
  sigaction(SIGTSTP, &ours, nullptr);
  gSuspend = 0;
}

}  // namespace gourd::terminal
