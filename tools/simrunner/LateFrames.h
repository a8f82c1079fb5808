// A seeded start and pace of the virtual clock, as a real run gets them. The
// program's pacing waits for 25 ms a frame, but a busy machine wakes it a
// little late now and then: recordings of the program show most frames on
// time, about one in five a few milliseconds late and one in twelve later
// still. The game reads the clock for its script and reseeds its random
// generator from it every frame, so the moment a run starts and this uneven
// pace decide its enemies.
#pragma once
#include <cstdint>

class LateFrames {
public:
    explicit LateFrames(uint32_t runSeed) : seed(runSeed), state(runSeed * 2654435761u + 1u) {}
    // Sets the virtual clock to the seed's start; call it before the run starts.
    void StartClock() const;
    // Moves the virtual clock on by the next frame's lateness; call it before each frame.
    void DelayNextFrame();
    // Milliseconds the next frame starts after its due time.
    uint32_t NextLateness();

private:
    uint32_t seed;
    uint32_t state;  // its own generator: the game's is reseeded from the clock
};
