// One pixel-particle emitter: particles with double positions and velocities,
// integer colours stepping from a start colour towards a target, a life in
// updates and a short fade, drawn as small solid squares into the back buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class Painter;

enum ParticleMode : int32_t {
    ParticleCloud = 0,  // around (x, y), the speeds spread at random
    ParticleBurst = 1,  // from (x, y) along the painter's whole-degree sine and cosine tables
};

struct ParticleColour {
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
};

// How an emitter starts; written with designated initialisers, so every
// value is named where it is given.
struct EmitterSettings {
    int32_t x = 0;
    int32_t y = 0;
    int32_t speedX = 0;  // a burst scales the sine and cosine by these
    int32_t speedY = 0;
    int32_t life = 0;   // updates, before each particle's random share
    int32_t sizeX = 1;  // the square drawn for each particle
    int32_t sizeY = 1;
    int32_t spread = 0;  // a cloud's extra random speed
    int32_t count = 0;
    ParticleColour start = {};
    ParticleColour end = {};  // the colour the particles step towards
    int32_t mode = ParticleCloud;
};

// One particle: where it is, how it moves, its colour and the step of each
// channel towards the emitter's end colour, its life and how much of it shows.
struct Particle {
    double x = 0;
    double y = 0;
    double vx = 0;
    double vy = 0;
    double visibility = 0;
    int32_t life = 0;
    int32_t red = 0;
    int32_t green = 0;
    int32_t blue = 0;
    int32_t stepRed = 0;
    int32_t stepGreen = 0;
    int32_t stepBlue = 0;
};

class ParticleSystem {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem&) = delete;
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem();

    // Reseeds the game's random source from the clock first. Leaves the
    // emitter inactive when its particles cannot be had. They live in one
    // block the emitter keeps from start to start; a start allocates only
    // when it asks for more particles than the emitter ever held.
    void Init(Painter* painter, const EmitterSettings& settings);
    // With follow, dead particles are reborn around (x, y); without, the
    // emitter shrinks and resets itself once its count falls below 1. An
    // inactive emitter updates and draws nothing.
    void Update(int32_t x, int32_t y, bool follow);
    // Locks the back buffer once and writes the particles' squares, clipped
    // to the screen. Draws nothing when the lock fails.
    bool Draw(int32_t offsetX, int32_t offsetY);
    // Room for `capacity` particles, so later starts up to it allocate
    // nothing. A running emitter is left as it is.
    void Reserve(int32_t capacity);
    // Lets go of the particles (their block is kept for the next start);
    // count is left as it was.
    void Reset();
    bool IsActive() const { return active; }

    // Public: tests and the play screen read them.
    bool active = false;
    Particle* particles = nullptr;  // count of them while active, else none
    int32_t spread = 0;
    int32_t count = 0;
    int32_t sizeX = 0;
    int32_t sizeY = 0;
    int32_t startRed = 0;
    int32_t startGreen = 0;
    int32_t startBlue = 0;
    int32_t endRed = 0;
    int32_t endGreen = 0;
    int32_t endBlue = 0;
    int32_t lifeBase = 0;
    Painter* painter = nullptr;

private:
    // Grows the block to `wanted` particles when it is smaller; false when
    // it cannot be had.
    bool Grow(int32_t wanted);
    // Points the particles into the block for `wanted` of them (grown when
    // needed); false when it cannot be had.
    bool HoldParticles(int32_t wanted);

    std::unique_ptr<Particle[]> storage;
    int32_t capacity = 0;
};
