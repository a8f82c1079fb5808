// The real host's millisecond clock and sleep.
#pragma once
#include <cstdint>

namespace platform::hostclock {

// Milliseconds since the host started, wrapping at 2^32.
uint32_t Ticks();
void Delay(uint32_t milliseconds);
// Returns once Ticks() has reached `ticks` (modulo 2^32, as SleepUntil).
void DelayUntil(uint32_t ticks);

}  // namespace platform::hostclock
