// The benchmarks' pseudo-terminal.
#include "counting_terminal.h"

#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace gourd::bench {

// Opens a pseudo-terminal of 30 rows by 100 columns and drains its master side on a thread, adding
// up the bytes so writers to the slave don't block on a full buffer.
CountingTerminal::CountingTerminal() {
  winsize size{30, 100, 0, 0};
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) std::exit(1);
  out_ = fdopen(slave_, "w");
  in_ = fdopen(dup(slave_), "r");
  reader_ = std::thread([this] {
    char buffer[65536];
    for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) bytes_ += n;
  });
}

CountingTerminal::~CountingTerminal() {
  std::fclose(out_);
  std::fclose(in_);
  // Both slave streams are closed by now, which ends the reader's blocking read and lets the join
  // return.
  close(master_);
  reader_.join();
}

void CountingTerminal::type(char key) { [[maybe_unused]] const ssize_t n = write(master_, &key, 1); }

long CountingTerminal::settledBytes() {
  // No count is negative, so at least one 50 ms wait happens.
  long before = -1;
  while (before != bytes_) {
    before = bytes_;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return bytes_;
}

}  // namespace gourd::bench
