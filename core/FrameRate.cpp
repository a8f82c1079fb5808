#include "core/FrameRate.h"

#include "core/ShellState.h"
#include "platform/Clock.h"

void MeasureFrameRate() {
    fpsFrames += 1;
    const uint32_t now = platform::TimeGetTime();
    const uint32_t elapsed = now - fpsStart;
    if (elapsed > 1000) {
        fps = static_cast<int32_t>(static_cast<uint32_t>(fpsFrames) * 1000u / elapsed);
        fpsStart = now;
        fpsFrames = 0;
    }
}
