// Holding signals off with the thread's signal mask.
#include "core/signals_held.h"

#include <pthread.h>

namespace gourd {

// Blocks signals on construction and puts the saved mask back on destruction, so nested scopes
// must end in reverse order, on the thread that made them.
SignalsHeld::SignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  hold(all);
}

SignalsHeld::SignalsHeld(std::span<const int> signals) {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : signals) sigaddset(&held, signal);
  hold(held);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

void SignalsHeld::hold(const sigset_t& signals) { pthread_sigmask(SIG_BLOCK, &signals, &before_); }

}  // namespace gourd
