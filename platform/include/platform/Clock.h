// The millisecond clock and sleeping. On the headless host the clock is
// virtual: it moves only when a test sets or advances it, or through Sleep
// (Sleep(0) there advances it by 1 ms, so loops that spin on it end).
#pragma once
#include <cstdint>

namespace platform {

// A 32-bit millisecond counter that wraps: the clock the game's rules read.
// A tap, when one is set, sees every reading and may answer in its place.
uint32_t TimeGetTime();
void Sleep(uint32_t milliseconds);

// Sets the game's clock back by a time the game stood still (a pause): the
// game goes on with the clock where it stopped, so its timers and its
// clock-seeded random draws are those of a game that never stood still.
// What a tap sees is the host's time; the delay is taken off its answer.
void DelayClock(uint32_t milliseconds);

// The host's own clock, never tapped: for pacing frames and for waits, which
// the game's outcome does not depend on.
uint32_t HostTime();

// Sleeps until HostTime() has reached `hostTime`, in one sleep where the host
// allows it: a frame's wait then wakes the core once, not every few hundred
// microseconds. Times are compared modulo 2^32, so a time up to 2^31 ms behind
// the clock counts as reached and returns at once. On the headless host the
// virtual clock moves to `hostTime`.
void SleepUntil(uint32_t hostTime);

// Stands between the game and the clock: a recording writes each reading
// down, a replay answers with the readings it has.
class ClockTap {
public:
    virtual ~ClockTap() = default;
    // What TimeGetTime returns, given what the host's clock reads now.
    virtual uint32_t Read(uint32_t hostTime) = 0;
};

// nullptr takes the tap away. The tap is not owned.
void SetClockTap(ClockTap* tap);

}  // namespace platform
