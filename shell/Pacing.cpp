/*
 * Sleeps out the time left since a reading of the host clock: a frame in one sleep, other waits in
 * steps of at most 10 ms, so they notice a closing window or an interruption soon.
 */
#include "shell/Pacing.h"

#include <algorithm>

#include "platform/Clock.h"
#include "platform/Window.h"

namespace {
constexpr uint32_t SleepStep = 10;
}  // namespace

uint32_t FrameTimeLeft(uint32_t frameStart, uint32_t now) {
    // Across the wrap, a start of 2^32 - 16 and a `now` of 4 give 20 elapsed, leaving 5.
    const uint32_t elapsed = now - frameStart;
    return elapsed >= FrameMilliseconds ? 0 : FrameMilliseconds - elapsed;
}

void WaitForFrameEnd(uint32_t frameStart) {
    if (FrameTimeLeft(frameStart, platform::HostTime()) > 0)
        platform::SleepUntil(frameStart + FrameMilliseconds);
}

bool SleepUnlessClosed(uint32_t milliseconds) {
    return SleepUnlessInterrupted(milliseconds, [] { return false; }) == SleepEnd::TimeUp;
}

SleepEnd SleepUnlessInterrupted(uint32_t milliseconds, const std::function<bool()>& interrupted) {
    const uint32_t start = platform::HostTime();
    for (;;) {
        if (platform::IsWindowClosing()) return SleepEnd::Closed;
        if (interrupted()) return SleepEnd::Interrupted;
        const uint32_t elapsed = platform::HostTime() - start;
        if (elapsed >= milliseconds) return SleepEnd::TimeUp;
        platform::Sleep(std::min(SleepStep, milliseconds - elapsed));
    }
}
