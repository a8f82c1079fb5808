#include "platform/Clock.h"

#include "HostClock.h"
#include "HostState.h"

namespace platform {

uint32_t TimeGetTime() {
    if (hoststate::Headless()) return hoststate::VirtualTime();
    return hostclock::Ticks();
}

void Sleep(uint32_t milliseconds) {
    if (hoststate::Headless()) {
        // A zero sleep still takes a tick of the virtual clock, so loops that
        // spin on the clock with Sleep(0) come to an end.
        hoststate::AdvanceVirtualTime(milliseconds == 0 ? 1 : milliseconds);
        return;
    }
    hostclock::Delay(milliseconds);
}

}  // namespace platform
