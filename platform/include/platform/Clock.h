// The millisecond clock and sleeping. On the headless host the clock is
// virtual: it moves only when a test sets or advances it, or through Sleep
// (Sleep(0) there advances it by 1 ms, so loops that spin on it end).
#pragma once
#include <cstdint>

namespace platform {

// A 32-bit millisecond counter that wraps.
uint32_t TimeGetTime();
void Sleep(uint32_t milliseconds);

}  // namespace platform
