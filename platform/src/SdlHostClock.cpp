// The SDL host's clock.
#include <SDL.h>

#include "HostClock.h"

namespace platform::hostclock {

uint32_t Ticks() { return SDL_GetTicks(); }
void Delay(uint32_t milliseconds) { SDL_Delay(milliseconds); }

}  // namespace platform::hostclock
