// Handlers that write the stop line with async-signal-safe calls alone.
#include "app/last_words.h"

#include <pthread.h>
#include <stdlib.h>

#include <array>
#include <atomic>
#include <csignal>

namespace gourd::app {

namespace {

constexpr int kSignalStatusBase = 128;
// The signals that end a program by default and are no crash: a crash
// leaves the program's state in doubt, and its recording stays cut off.
constexpr std::array kEndingSignals = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT,   SIGUSR1, SIGUSR2, SIGALRM,
                                       SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR};

std::atomic<RecordingFile*> gFile{nullptr};
pthread_t gWriter{};
std::array<struct sigaction, kEndingSignals.size()> gBefore{};
std::array<bool, kEndingSignals.size()> gInstalled{};
bool gExitHooked = false;

void onSignal(int signal) {
  // The line goes from the thread that writes the others, between two of them.
  if (!pthread_equal(pthread_self(), gWriter)) {
    pthread_kill(gWriter, signal);
    return;
  }
  if (RecordingFile* file = gFile.exchange(nullptr)) file->stopNow(kSignalStatusBase + signal);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  raise(signal);
}

void onExit(int status, void*) {
  if (RecordingFile* file = gFile.exchange(nullptr)) file->stopNow(status & 0xFF);
}

}  // namespace

LastWords::LastWords(RecordingFile& file) {
  gWriter = pthread_self();
  gFile = &file;
  if (!gExitHooked) gExitHooked = on_exit(onExit, nullptr) == 0;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i) {
    struct sigaction before {};
    gInstalled[i] = false;
    // A signal ignored when the program started stays ignored.
    if (sigaction(kEndingSignals[i], nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigfillset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    gBefore[i] = before;
    gInstalled[i] = sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

LastWords::~LastWords() {
  gFile = nullptr;
  for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
    if (gInstalled[i]) sigaction(kEndingSignals[i], &gBefore[i], nullptr);
}

}  // namespace gourd::app
