#include "shell/Pacing.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Window.h"

namespace {
constexpr uint32_t SleepStep = 10;
}  // namespace

uint32_t FrameTimeLeft(uint32_t frameStart, uint32_t now) {
    const uint32_t elapsed = now - frameStart;
    return elapsed >= FrameMilliseconds ? 0 : FrameMilliseconds - elapsed;
}

void WaitForFrameEnd(uint32_t frameStart) {
    if (FrameTimeLeft(frameStart, platform::HostTime()) > 0)
        platform::SleepUntil(frameStart + FrameMilliseconds);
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
