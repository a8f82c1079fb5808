// Frame pacing and the shell's waits.
#pragma once
#include <cstdint>
#include <functional>

constexpr uint32_t FrameMilliseconds = 25;

// Milliseconds the frame that began at `frameStart` still has to last at
// `now`; 0 once 25 ms have passed. Differences are taken modulo 2^32, so the
// clock's wrap changes nothing.
uint32_t FrameTimeLeft(uint32_t frameStart, uint32_t now);

// Holds the frame until it has lasted 25 ms, in one sleep to the deadline's
// millisecond, so the pace stays exact without waking the core on the way.
// A frame that is already late does not wait.
void WaitForFrameEnd(uint32_t frameStart);

// Sleeps `milliseconds`, in small steps, and returns early (false) when the
// window is being closed.
bool SleepUnlessClosed(uint32_t milliseconds);

// As SleepUnlessClosed, and also ends early when `interrupted()` turns true;
// it is asked before each step.
enum class SleepEnd { TimeUp, Interrupted, Closed };
SleepEnd SleepUnlessInterrupted(uint32_t milliseconds, const std::function<bool()>& interrupted);
