#include "platform/Clock.h"

#include <SDL.h>

#include "HostState.h"

namespace platform {
namespace {
ClockTap* clockTap = nullptr;
}

uint32_t HostTime() {
    if (hoststate::Headless()) return hoststate::VirtualTime();
    return SDL_GetTicks();
}

uint32_t TimeGetTime() {
    const uint32_t now = HostTime();
    return clockTap != nullptr ? clockTap->Read(now) : now;
}

void SetClockTap(ClockTap* tap) { clockTap = tap; }

void Sleep(uint32_t milliseconds) {
    if (hoststate::Headless()) {
        // A zero sleep still takes a tick of the virtual clock, so loops that
        // spin on the clock with Sleep(0) come to an end.
        hoststate::AdvanceVirtualTime(milliseconds == 0 ? 1 : milliseconds);
        return;
    }
    SDL_Delay(milliseconds);
}

}  // namespace platform
