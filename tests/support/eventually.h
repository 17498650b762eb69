// Waiting in tests for something another process or thread brings about:
// polled until it holds, for a generous limit, since a shared, busy machine
// may be slow; nothing sleeps for a fixed time.
#pragma once

#include <chrono>
#include <functional>

namespace gourd::testkit {

// Polls `holds` until it does or `limit` passes; whether it held.
bool eventually(const std::function<bool()>& holds,
                std::chrono::steady_clock::duration limit = std::chrono::seconds(60));

}  // namespace gourd::testkit
