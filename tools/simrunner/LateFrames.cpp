#include "LateFrames.h"

#include "platform/Clock.h"
#include "platform/Host.h"

namespace {
// Out of 100 frames: on time, a little late (1 to 3 ms), later (4 to 15 ms).
constexpr uint32_t OnTimeShare = 72;
constexpr uint32_t SlightlyLateShare = 20;
}  // namespace

void LateFrames::StartClock() const { platform::host::SetTime(seed); }

void LateFrames::DelayNextFrame() {
    platform::host::SetTime(platform::HostTime() + NextLateness());
}

uint32_t LateFrames::NextLateness() {
    state = state * 1664525u + 1013904223u;
    const uint32_t draw = state >> 8;
    const uint32_t share = draw % 100;
    if (share < OnTimeShare) return 0;
    if (share < OnTimeShare + SlightlyLateShare) return 1 + draw / 100 % 3;
    return 4 + draw / 100 % 12;
}
