// The real host's millisecond clock and sleep.
#pragma once
#include <cstdint>

namespace platform::hostclock {

// Milliseconds since the host started, wrapping at 2^32.
uint32_t Ticks();
void Delay(uint32_t milliseconds);

}  // namespace platform::hostclock
