#include <gtest/gtest.h>

#include "core/FrameRate.h"
#include "core/ShellState.h"
#include "platform/Clock.h"
#include "platform/Host.h"
#include "platform/Window.h"
#include "shell/Pacing.h"

TEST(Pacing, FrameTimeLeftCountsFromTheFrameStart) {
    struct Case {
        uint32_t start, now, left;
    };
    const Case cases[] = {
        {1000, 1010, 15},        // a 10 ms frame is held 15 ms more
        {1000, 1025, 0},         // exactly 25 ms: no wait
        {1000, 1030, 0},         // a late frame does not wait
        {0xFFFFFFF0u, 4, 5},     // across the clock's wrap: 20 ms so far
        {0xFFFFFFF0u, 0x10, 0},  // 32 ms across the wrap
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameTimeLeft(c.start, c.now), c.left) << c.start << " " << c.now;
}

TEST(Pacing, WaitEndsExactlyAtTheDeadlineOnTheVirtualClock) {
    platform::host::ResetHeadless();
    platform::host::SetTime(1010);
    WaitForFrameEnd(1000);
    EXPECT_EQ(platform::TimeGetTime(), 1025u);

    platform::host::SetTime(1024);  // one millisecond short
    WaitForFrameEnd(1000);
    EXPECT_EQ(platform::TimeGetTime(), 1025u);

    platform::host::SetTime(1030);
    WaitForFrameEnd(1000);
    EXPECT_EQ(platform::TimeGetTime(), 1030u);

    platform::host::SetTime(4);
    WaitForFrameEnd(0xFFFFFFF0u);
    EXPECT_EQ(platform::TimeGetTime(), 9u);
}

TEST(Pacing, SleepUnlessClosedStopsWhenTheWindowCloses) {
    platform::host::ResetHeadless();
    platform::WindowClass windowClass;
    windowClass.className = "Pacing";
    windowClass.procedure = platform::DefWindowProc;
    ASSERT_TRUE(platform::RegisterWindowClass(windowClass));
    ASSERT_NE(platform::CreateWindowEx(0, "Pacing", "Pacing", 0, 0, 0, 800, 600, nullptr), nullptr);

    EXPECT_TRUE(SleepUnlessClosed(1000));
    EXPECT_EQ(platform::TimeGetTime(), 1000u);

    platform::host::RequestClose();
    EXPECT_FALSE(SleepUnlessClosed(1000));
    EXPECT_EQ(platform::TimeGetTime(), 1000u);
}

// The rate is measured once more than a second has passed: frames counted
// since the last measurement, per elapsed second, across the clock's wrap too.
TEST(FrameRate, MeasuredAfterMoreThanASecond) {
    for (const uint32_t start : {5000u, 0xFFFFFE00u}) {
        platform::host::ResetHeadless();
        shellState.fps = -1;
        shellState.fpsFrames = 0;
        shellState.fpsStart = start;
        for (uint32_t frame = 1; frame <= 40; ++frame) {
            platform::host::SetTime(start + 25 * frame);
            MeasureFrameRate();
        }
        EXPECT_EQ(shellState.fps, -1) << "exactly a second is not yet measured";
        EXPECT_EQ(shellState.fpsFrames, 40);
        platform::host::SetTime(start + 1025);  // 41 frames in 1025 ms
        MeasureFrameRate();
        EXPECT_EQ(shellState.fps, 40);
        EXPECT_EQ(shellState.fpsFrames, 0);
        EXPECT_EQ(shellState.fpsStart, start + 1025);
    }
}
