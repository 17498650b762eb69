// A pseudo-terminal for the benchmarks, whose other end is read (and
// counted) by a thread of its own, as a terminal emulator would.
#pragma once

#include <atomic>
#include <cstdio>
#include <thread>

namespace gourd::bench {

class CountingTerminal {
 public:
  CountingTerminal();
  ~CountingTerminal();
  CountingTerminal(const CountingTerminal&) = delete;
  CountingTerminal& operator=(const CountingTerminal&) = delete;

  std::FILE* in() { return in_; }
  std::FILE* out() { return out_; }
  void type(char key);
  // Bytes written so far, once the writer has been quiet for a moment.
  long settledBytes();

 private:
  int master_ = -1;
  int slave_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::atomic<long> bytes_{0};
  std::thread reader_;
};

}  // namespace gourd::bench
