// Signals held off the calling thread for a scope, so that a few steps that
// belong together (a file made and noted, a line written whole) are never
// cut between them by a handler; the thread's mask is as before afterwards.
#pragma once

#include <csignal>
#include <span>

namespace gourd {

class SignalsHeld {
 public:
  // Every signal.
  SignalsHeld();
  // Only these.
  explicit SignalsHeld(std::span<const int> signals);
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  void hold(const sigset_t& signals);

  sigset_t before_{};
};

}  // namespace gourd
