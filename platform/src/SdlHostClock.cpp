// The SDL host's clock.
#include <SDL.h>

#include <chrono>
#include <thread>

#include "HostClock.h"

namespace platform::hostclock {

uint32_t Ticks() { return SDL_GetTicks(); }
// A zero sleep is what a caller spins with while it waits out the last
// millisecond or two of a frame. Returning at once would turn that wait into
// a busy loop; a quarter of a millisecond keeps the deadline as close and
// leaves the core idle.
constexpr std::chrono::microseconds YieldPause{250};

void Delay(uint32_t milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::sleep_for(YieldPause);
        return;
    }
    SDL_Delay(milliseconds);
}

}  // namespace platform::hostclock
