#include "platform/Clock.h"

#include "host/HostClock.h"
#include "host/HostState.h"
#include "platform/Host.h"

namespace platform {
namespace {
ClockTap* clockTap = nullptr;
uint32_t clockDelay = 0;
}  // namespace

namespace hoststate {
void ResetClockDelay() { clockDelay = 0; }
}  // namespace hoststate

uint32_t HostTime() {
    if (host::IsHeadless()) return hoststate::VirtualTime();
    return hostclock::Ticks();
}

uint32_t TimeGetTime() {
    const uint32_t now = HostTime();
    return (clockTap != nullptr ? clockTap->Read(now) : now) - clockDelay;
}

void DelayClock(uint32_t milliseconds) { clockDelay += milliseconds; }

void SetClockTap(ClockTap* tap) { clockTap = tap; }

void Sleep(uint32_t milliseconds) {
    if (host::IsHeadless()) {
        // A zero sleep still takes a tick of the virtual clock, so loops that
        // spin on the clock with Sleep(0) come to an end.
        hoststate::AdvanceVirtualTime(milliseconds == 0 ? 1 : milliseconds);
        return;
    }
    hostclock::Delay(milliseconds);
}

void SleepUntil(uint32_t hostTime) {
    if (host::IsHeadless()) {
        const auto ahead = static_cast<int32_t>(hostTime - hoststate::VirtualTime());
        if (ahead > 0) hoststate::AdvanceVirtualTime(static_cast<uint32_t>(ahead));
        return;
    }
    hostclock::DelayUntil(hostTime);
}

}  // namespace platform
