// A seeded start and pace of the virtual clock, as a real run gets them. The
// program's pacing waits for 25 ms a frame, but the machine wakes it a little
// late now and then, more often the busier it is (recordings of the program:
// alone on the machine 958 frames in 1,000 on time, nearly all the others 1 to
// 3 ms late; beside a few compilers 72 in 100 on time, one in twelve 4 to
// 15 ms late). The game reads the clock for its script and reseeds its random
// generator from it every frame, so the moment a run starts and this pace
// decide its enemies.
#pragma once
#include <cstdint>

enum class MachinePace {
    Quiet,  // the game alone on the machine, as a player runs it
    Busy,   // the game beside a build of several jobs
};

class LateFrames {
public:
    LateFrames(uint32_t runSeed, MachinePace machinePace)
        : seed(runSeed), pace(machinePace), state(runSeed * 2654435761u + 1u) {}
    // Sets the virtual clock to the seed's start; call it before the run starts.
    void StartClock() const;
    // Moves the virtual clock on by the next frame's lateness; call it before each frame.
    void DelayNextFrame();
    // Milliseconds the next frame starts after its due time.
    uint32_t NextLateness();

private:
    uint32_t seed;
    MachinePace pace;
    uint32_t state;  // its own generator: the game's is reseeded from the clock
};
