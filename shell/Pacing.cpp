#include "shell/Pacing.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Window.h"

namespace {
constexpr uint32_t SpinMilliseconds = 2;
constexpr uint32_t SleepStep = 10;
}  // namespace

uint32_t FrameTimeLeft(uint32_t frameStart, uint32_t now) {
    const uint32_t elapsed = now - frameStart;
    return elapsed >= FrameMilliseconds ? 0 : FrameMilliseconds - elapsed;
}

void WaitForFrameEnd(uint32_t frameStart) {
    uint32_t left = FrameTimeLeft(frameStart, platform::HostTime());
    if (left > SpinMilliseconds) platform::Sleep(left - SpinMilliseconds);
    while (FrameTimeLeft(frameStart, platform::HostTime()) > 0) platform::Sleep(0);
}

bool SleepUnlessClosed(uint32_t milliseconds) {
    const uint32_t start = platform::HostTime();
    for (;;) {
        if (platform::IsWindowClosing()) return false;
        const uint32_t elapsed = platform::HostTime() - start;
        if (elapsed >= milliseconds) return true;
        platform::Sleep(std::min(SleepStep, milliseconds - elapsed));
    }
}
