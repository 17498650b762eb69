// What TCP has received on a connection, as the system counts it.
#pragma once

#include <cstddef>

namespace gourd::testkit {

// The bytes received so far on the connected TCP socket `descriptor`
// (every byte on the wire's payload, read yet or not); 0 if it cannot tell.
std::size_t receivedBytes(int descriptor);

}  // namespace gourd::testkit
