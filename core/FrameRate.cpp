/*
 * Averages the frame rate over spans just longer than a second: 61 frames in 1010 ms give 60.
 */
#include "core/FrameRate.h"

#include "core/ShellState.h"
#include "platform/Clock.h"

void MeasureFrameRate() {
    shellState.fpsFrames += 1;
    const uint32_t now = platform::TimeGetTime();
    // Unsigned subtraction stays right when the clock wraps.
    const uint32_t elapsed = now - shellState.fpsStart;
    if (elapsed > 1000) {
        shellState.fps =
            static_cast<int32_t>(static_cast<uint32_t>(shellState.fpsFrames) * 1000u / elapsed);
        shellState.fpsStart = now;
        shellState.fpsFrames = 0;
    }
}
