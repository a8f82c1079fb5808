// The SDL host's clock: the system's monotonic clock, counted from the
// program's first reading. Keeping the origin ourselves is what lets a wait
// sleep to the exact moment a millisecond tick begins.
#include <chrono>
#include <thread>

#include "host/HostClock.h"

namespace platform::hostclock {
namespace {

using SteadyClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

SteadyClock::time_point Origin() {
    static const SteadyClock::time_point origin = SteadyClock::now();
    return origin;
}

uint64_t MillisecondsSinceOrigin(SteadyClock::time_point when) {
    return static_cast<uint64_t>(std::chrono::duration_cast<Milliseconds>(when - Origin()).count());
}

}  // namespace

uint32_t Ticks() { return static_cast<uint32_t>(MillisecondsSinceOrigin(SteadyClock::now())); }

void Delay(uint32_t milliseconds) { std::this_thread::sleep_for(Milliseconds(milliseconds)); }

void DelayUntil(uint32_t ticks) {
    const uint64_t now = MillisecondsSinceOrigin(SteadyClock::now());
    const auto ahead = static_cast<int32_t>(ticks - static_cast<uint32_t>(now));
    if (ahead <= 0) return;
    // The tick `ticks` begins exactly here; the sleep never ends before it.
    std::this_thread::sleep_until(Origin() + Milliseconds(now + static_cast<uint64_t>(ahead)));
}

}  // namespace platform::hostclock
